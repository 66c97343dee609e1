#pragma once

#include "platform/FolderWalk.h"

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

// What MakeRealFolder came to.
enum class FolderReady { Ready, Refused, Failed };

// Empties folder trees of the on-machine side (the candidate folder, the
// grading run's Temp folder and the answer-export folder) through the
// program's folder walk, which follows no link and changes nothing outside
// the folders it is confined to.
class TestModule {
public:
    // keepFilesMode is read at every call.
    TestModule(platform::Dialogs& dialogs, std::function<int()> keepFilesMode,
               const platform::FolderWalk& walk);
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    // folder: an existing folder, with or without a trailing "/". Subfolders
    // first, then the files (kept in KeepFilesMode 3), then the folder itself
    // unless its name ends in "0" or "1". A file that cannot be deleted ends
    // the program after "请先关闭考试所有文件". A link standing at the folder's
    // place is removed as a link; nothing it points to is touched. False, after
    // the refusal message, when the folder lies outside the walk's folders:
    // then nothing is removed and the caller closes its window.
    bool ClearExamFolder(const QString& folder, FolderRole role = FolderRole::Other);

    // Makes sure a real folder stands at the path, in place of a link there.
    // Refused shows the refusal message; Failed shows nothing.
    FolderReady MakeRealFolder(const QString& folder);

    const platform::FolderWalk& walk() const { return m_walk; }

private:
    void clear(platform::FolderWalk::Folder& top, bool keepFiles, bool keepTop);
    [[noreturn]] void reportLockedFiles();

    platform::Dialogs& m_dialogs;
    std::function<int()> m_keepFilesMode;
    const platform::FolderWalk& m_walk;
};

}  // namespace onmachine
