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

void TestModule::clear(FolderWalk::Folder& top, bool keepFiles, bool keepTop)
{
    struct Level {
        std::vector<FolderWalk::Entry> entries;
        std::size_t next = 0;
        std::vector<std::string> files;
    };
    // Depth first with a cursor, not by recursion: a tree of any depth costs
    // neither descriptors nor stack. A folder that cannot be listed is left
    // as it is.
    FolderWalk::TreeCursor cursor(top);
    std::vector<Level> levels(1);
    m_walk.list(cursor.folder(), levels.back().entries);
    while (true) {
        Level& level = levels.back();
        if (level.next < level.entries.size()) {
            const FolderWalk::Entry entry = level.entries[level.next++];
            if (!entry.folder) {
                level.files.push_back(entry.name);
                continue;
            }
            const platform::WalkStatus down = cursor.down(entry.name);
            if (down.ok()) {
                levels.emplace_back();
                m_walk.list(cursor.folder(), levels.back().entries);
            } else if (down.error == ELOOP) {
                level.files.push_back(entry.name);  // a link has taken the folder's place since the listing
            }
            continue;
        }

        // Its subfolders done: its files, then the folder itself. Failures
        // before the first deletion in a folder pass silently; from it on,
        // any failure in the folder is the candidate still holding a file.
        const FolderWalk::Folder& folder = cursor.folder();
        bool deleting = false;
        if (!keepFiles) {
            for (const std::string& file : level.files) {
                if (!m_walk.setNormal(folder, file).ok() && deleting)
                    reportLockedFiles();
                deleting = true;
                if (!m_walk.removeEntry(folder, file).ok())
                    reportLockedFiles();
            }
        }
        if (!m_walk.setNormal(folder).ok() && deleting)
            reportLockedFiles();

        const std::string name = folder.name();
        const bool keep = name.ends_with('0') || name.ends_with('1');
        levels.pop_back();
        if (cursor.depth() == 0) {
            if (!keepTop && !keep && !m_walk.removeFolder(top).ok() && deleting)
                reportLockedFiles();
            return;
        }
        // The folder above no longer where it was left: nothing more is touched.
        if (!cursor.up().ok())
            return;
        if (!keep && !m_walk.removeTree(cursor.folder(), name).ok() && deleting)
            reportLockedFiles();
    }
}

void TestModule::reportLockedFiles()
{
    m_dialogs.message(QStringLiteral("请先关闭考试所有文件"), QStringLiteral("Kavrin模拟软件"),
                      platform::MsgIcon::Exclamation);
    platform::endProgram();
}

}  // namespace onmachine
