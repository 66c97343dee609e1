#include "onmachine/TestModule.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/FolderGuard.h"

#include <cerrno>

namespace onmachine {

using platform::FolderWalk;

TestModule::TestModule(platform::Dialogs& dialogs, std::function<int()> keepFilesMode,
                       const platform::FolderWalk& walk)
    : m_dialogs(dialogs), m_keepFilesMode(std::move(keepFilesMode)), m_walk(walk)
{
}

bool TestModule::ClearExamFolder(const QString& folder, FolderRole role)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const std::string local = platform::localPath(path);
    FolderWalk::Folder top;
    const platform::WalkStatus opened = m_walk.open(local, top);
    if (opened.outside) {
        platform::showOutsideFolder(m_dialogs, path);
        return false;
    }
    if (opened.error == ELOOP) {
        // A link at the folder's own place: it goes, what it points to stays.
        if (!m_walk.removeTree(local).ok())
            reportLockedFiles();
        return true;
    }
    if (!opened.ok())
        return true;
    const bool keepFiles = m_keepFilesMode && m_keepFilesMode() == 3;
    clear(top, keepFiles, keepFiles && role == FolderRole::CandidateFolder);
    return true;
}

FolderReady TestModule::MakeRealFolder(const QString& folder)
{
    const platform::WalkStatus made = m_walk.ensureFolder(platform::localPath(folder));
    if (made.outside) {
        platform::showOutsideFolder(m_dialogs, folder);
        return FolderReady::Refused;
    }
    return made.ok() ? FolderReady::Ready : FolderReady::Failed;
}

void TestModule::clear(FolderWalk::Folder& folder, bool keepFiles, bool keepFolder)
{
    // A folder that cannot be listed is left as it is.
    std::vector<FolderWalk::Entry> entries;
    m_walk.list(folder, entries);
    std::vector<std::string> files;
    for (const FolderWalk::Entry& entry : entries) {
        if (!entry.folder) {
            files.push_back(entry.name);
            continue;
        }
        FolderWalk::Folder sub;
        const platform::WalkStatus opened = m_walk.openSub(folder, entry.name, sub);
        if (opened.ok())
            clear(sub, keepFiles, false);
        else if (opened.error == ELOOP)
            files.push_back(entry.name);  // a link has taken the folder's place since the listing
    }

    // Failures before the first deletion in this folder pass silently; from
    // it on, any failure in the folder is the candidate still holding a file.
    bool deleting = false;
    if (!keepFiles) {
        for (const std::string& file : files) {
            if (!m_walk.setNormal(folder, file).ok() && deleting)
                reportLockedFiles();
            deleting = true;
            if (!m_walk.removeEntry(folder, file).ok())
                reportLockedFiles();
        }
    }

    if (!m_walk.setNormal(folder).ok() && deleting)
        reportLockedFiles();

    const std::string& name = folder.name();
    if (keepFolder || name.ends_with('0') || name.ends_with('1'))
        return;
    if (!m_walk.removeFolder(folder).ok() && deleting)
        reportLockedFiles();
}

void TestModule::reportLockedFiles()
{
    m_dialogs.message(QStringLiteral("请先关闭考试所有文件"), QStringLiteral("Kavrin模拟软件"),
                      platform::MsgIcon::Exclamation);
    platform::endProgram();
}

}  // namespace onmachine
