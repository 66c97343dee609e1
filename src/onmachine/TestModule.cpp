#include "onmachine/TestModule.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"

namespace onmachine {

TestModule::TestModule(platform::Dialogs& dialogs, std::function<int()> keepFilesMode,
                       ExamFolderFs* fs)
    : m_dialogs(dialogs), m_keepFilesMode(std::move(keepFilesMode)), m_fs(fs ? *fs : m_realFs)
{
}

void TestModule::ClearExamFolder(const QString& folder, FolderRole role)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const bool keepFiles = m_keepFilesMode && m_keepFilesMode() == 3;
    clear(path, keepFiles, keepFiles && role == FolderRole::CandidateFolder);
}

void TestModule::clear(const QString& folder, bool keepFiles, bool keepFolder)
{
    const ExamFolderFs::Listing listing = m_fs.list(folder);
    for (const QString& sub : listing.folders)
        clear(sub, keepFiles, false);

    // Failures before the first deletion in this folder pass silently; from
    // it on, any failure in the folder is the candidate still holding a file.
    bool deleting = false;
    if (!keepFiles) {
        for (const QString& file : listing.files) {
            if (!m_fs.setNormalAttributes(file) && deleting)
                reportLockedFiles();
            deleting = true;
            if (!m_fs.removeFile(file))
                reportLockedFiles();
        }
    }

    if (!m_fs.setNormalAttributes(folder) && deleting)
        reportLockedFiles();

    if (keepFolder || folder.endsWith(u'0') || folder.endsWith(u'1'))
        return;
    if (!m_fs.removeFolderTree(folder) && deleting)
        reportLockedFiles();
}

void TestModule::reportLockedFiles()
{
    m_dialogs.message(QStringLiteral("请先关闭考试所有文件"), QStringLiteral("Kavrin模拟软件"),
                      platform::MsgIcon::Exclamation);
    platform::endProgram();
}

}  // namespace onmachine
