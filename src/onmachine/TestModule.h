#pragma once

#include "onmachine/ExamFolderFs.h"

#include <QString>
#include <functional>

namespace platform {
class Dialogs;
}

namespace onmachine {

// Which folder ClearExamFolder is given: the candidate folder that the set
// preparation passes keeps standing while a set is resumed (KeepFilesMode 3),
// whatever its name ends in; every other folder follows the name rule.
enum class FolderRole { Other, CandidateFolder };

// Empties folder trees of the on-machine side: the candidate folder, the
// grading run's Temp folder and the answer-export folder.
class TestModule {
public:
    // keepFilesMode is read at every call; fs defaults to the real file system.
    TestModule(platform::Dialogs& dialogs, std::function<int()> keepFilesMode,
               ExamFolderFs* fs = nullptr);
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    // folder: an existing folder, with or without a trailing "/". Subfolders
    // first, then the files (kept in KeepFilesMode 3), then the folder itself
    // unless its name ends in "0" or "1". A file that cannot be deleted ends
    // the program after "请先关闭考试所有文件".
    void ClearExamFolder(const QString& folder, FolderRole role = FolderRole::Other);

private:
    void clear(const QString& folder, bool keepFiles, bool keepFolder);
    [[noreturn]] void reportLockedFiles();

    platform::Dialogs& m_dialogs;
    std::function<int()> m_keepFilesMode;
    ExamFolderFs m_realFs;
    ExamFolderFs& m_fs;
};

}  // namespace onmachine
