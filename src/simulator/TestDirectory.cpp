/*
 * Rebuilds a folder under HOLVA from an archive and later tells which of its files have changed.
 * unpack extracts into a private folder, finds the archive's top folder there, deletes the old
 * target and renames the new folder into its place. prepare wraps this with a name check, turns
 * each failure step into a message and returns the write times of the fresh files. doneMark
 * compares those times with later ones, so they must be taken before the candidate touches the
 * folder.
 */
#include "simulator/TestDirectory.h"

#include "archive/CompressModule.h"
#include "platform/Dialogs.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"
#include "platform/ReasonText.h"
#include "simulator/GerneralModule.h"
#include "simulator/PaperNames.h"
#include "simulator/QuillexConfig.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace simulator {

namespace {

QString errorText(int error)
{
    return platform::errnoText(error, platform::Access::Write);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

TestDirectory::TestDirectory(const platform::FolderWalk& walk, archive::CompressModule& compress,
                             platform::Dialogs& dialogs)
    : m_walk(walk), m_compress(compress), m_dialogs(dialogs)
{
}

void TestDirectory::fail(const QString& text) const
{
    m_dialogs.message(text, quillexCaption(), platform::MsgIcon::Exclamation);
}

// holvaDir must end with a slash, as the names are joined to it directly. The names are collected
// first and the trees deleted after closedir, so the listing is not changed while it is read.
void TestDirectory::removeLeftovers(const QString& holvaDir)
{
    // HOLVA itself is the installation's choice; only names are read here.
    DIR* dir = ::opendir(QFile::encodeName(holvaDir).constData());
    // A folder that cannot be opened is passed over without a message; the clean-up does not
    // decide whether the unpack goes on.
    if (!dir)
        return;
    QStringList leftovers;
    while (const dirent* d = ::readdir(dir)) {
        const QString name = QFile::decodeName(d->d_name);
        if (name.startsWith(privatePrefix()))
            leftovers << name;
    }
    ::closedir(dir);
    // One that cannot go now is tried again at the next unpack.
    for (const QString& name : leftovers)
        platform::DeleteFolderTree(m_walk, holvaDir + name);
}

// The order protects the old folder: it is deleted only once the archive has been extracted and
// its top folder found, so a bad archive leaves it untouched.
std::optional<UnpackFailure> TestDirectory::unpack(const QString& holvaDir, const QString& folderName,
                                                   const QString& archivePath, const QString& topFolder)
{
    QString holva = holvaDir;
    if (!holva.endsWith(u'/'))
        holva += u'/';
    const QString target = holva + folderName;
    if (!QDir().mkpath(holva)) {
        // mkpath keeps its reason: the last step again gives it.
        const int made = ::mkdir(QFile::encodeName(holva).constData(), 0777) == 0 ? 0 : errno;
        // If the path exists although mkpath failed, something other than a folder stands there,
        // so EEXIST is reported as "not a folder".
        return UnpackFailure{UnpackFailure::Holva, holva, errorText(made == EEXIST ? ENOTDIR : made)};
    }
    removeLeftovers(holva);

    // mkdtemp needs the six X at the end and overwrites them in the buffer, so the real name is
    // read back from pattern. This must come after removeLeftovers, which would delete a folder
    // with this prefix.
    QByteArray pattern = QFile::encodeName(holva + privatePrefix() + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return UnpackFailure{UnpackFailure::PrivateFolder, holva, errorText(errno)};
    const QString privateFolder = QFile::decodeName(pattern);
    // The failure is built before this runs, so errno has already become text when the deletion
    // could change it. The result of the deletion is ignored, since the next unpack clears what
    // remains.
    const auto giveUp = [&](UnpackFailure failure) -> std::optional<UnpackFailure> {
        platform::DeleteFolderTree(m_walk, privateFolder);
        return failure;
    };

    if (!m_compress.ExtractArchive(privateFolder + u'/', archivePath))
        return giveUp({UnpackFailure::Archive, archivePath, {}});

    std::vector<platform::FolderWalk::Entry> entries;
    m_walk.list(platform::localPath(privateFolder), entries);
    QString top;
    // The name as it stands on disk is kept, because the rename below needs the exact spelling: an
    // archive may hold "PAPER" where "Paper" was asked for.
    for (const auto& entry : entries) {
        const QString name = platform::fromLocalPath(entry.name);
        if (entry.folder && name.compare(topFolder, Qt::CaseInsensitive) == 0) {
            top = name;
            break;
        }
    }
    // For this step the reason field carries the folder name looked for, not an error text.
    if (top.isEmpty())
        return giveUp({UnpackFailure::TopFolder, archivePath, topFolder});

    const platform::WalkStatus removed = platform::DeleteFolderTree(m_walk, target);
    if (!removed.ok())
        return giveUp({UnpackFailure::OldFolder, target,
                       native(platform::fromLocalPath(removed.path)) + QStringLiteral("：")
                           + errorText(removed.error)});

    // Never onto anything that appeared in the folder's place meanwhile.
    const QByteArray from = QFile::encodeName(privateFolder + u'/' + top);
    const QByteArray to = QFile::encodeName(target);
    // A plain rename would silently replace an empty folder; with RENAME_NOREPLACE the call fails
    // instead. Both paths lie in HOLVA.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
        return giveUp({UnpackFailure::Move, target, errorText(errno)});

    platform::DeleteFolderTree(m_walk, privateFolder);
    return std::nullopt;
}

std::optional<FileTimes> TestDirectory::prepare(const QString& holvaDir, const QString& folderName,
                                                const QString& archivePath, const QString& topFolder)
{
    // This has to precede unpack, which joins the name to HOLVA and deletes what stands there
    // without checking the name itself.
    if (!platform::isPlainName(folderName)) {
        fail(QStringLiteral("准考证号给出的考生文件夹名“%1”不是一个文件夹名，无法开始考试。\r\n"
                            "请检查配置文件 Quillex.conf 中的准考证号。")
                 .arg(folderName));
        return std::nullopt;
    }
    const std::optional<UnpackFailure> failure = unpack(holvaDir, folderName, archivePath, topFolder);
    if (!failure) {
        QString holva = holvaDir;
        if (!holva.endsWith(u'/'))
            holva += u'/';
        return folderFileTimes(m_walk, holva + folderName);
    }
    const QString path = native(failure->path);
    // The two-argument form of arg fills both places in one pass, so a "%2" inside a path is not
    // taken for a placeholder.
    switch (failure->step) {
    case UnpackFailure::Holva:
        fail(QStringLiteral("无法建立考生目录 %1（%2），无法开始考试。").arg(path, failure->reason));
        break;
    case UnpackFailure::PrivateFolder:
        fail(QStringLiteral("无法在考生目录 %1 中解压试题（%2），无法开始考试。").arg(path, failure->reason));
        break;
    case UnpackFailure::Archive:
        break;
    case UnpackFailure::TopFolder:
        fail(QStringLiteral("试题文件 %1 中没有试题文件夹 %2，无法开始考试。\r\n请重新安装程序。")
                 .arg(path, failure->reason));
        break;
    case UnpackFailure::OldFolder:
        fail(QStringLiteral("无法删除上次考试的考生文件夹 %1（%2）。\r\n"
                            "请关闭考生文件夹中打开的文件后重新开始考试。")
                 .arg(path, failure->reason));
        break;
    case UnpackFailure::Move:
        fail(QStringLiteral("无法建立考生文件夹 %1（%2），无法开始考试。").arg(path, failure->reason));
        break;
    }
    return std::nullopt;
}

// The archive and its top folder both follow from the subject code and paper number, while the
// name on disk comes from the ticket number.
std::optional<FileTimes> PrepareTestDir(const GerneralModule& gm, TestDirectory& directory)
{
    return directory.prepare(gm.paths().holvaDir(), candidateFolderName(gm.TicketNumber),
                             questionArchivePath(gm.paths(), gm.SubjectCode, gm.PaperNumber),
                             questionFolderName(gm.SubjectCode, gm.PaperNumber));
}

QStringList candidateFiles(const platform::FolderWalk& walk, const QString& folder)
{
    std::vector<platform::FolderWalk::Entry> entries;
    walk.list(platform::localPath(folder), entries);
    QStringList files;
    for (const auto& entry : entries) {
        if (entry.folder)
            continue;
        struct stat st;
        const QByteArray path = QFile::encodeName(folder + u'/' + platform::fromLocalPath(entry.name));
        // lstat does not follow links, so a link fails the regular-file test; a file that vanished
        // since the listing is left out too.
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            files << platform::fromLocalPath(entry.name);
    }
    // Names equal but for case are ordered by the exact comparison, so "A.txt" comes before
    // "a.txt" whatever order the walk gave.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return files;
}

std::optional<qint64> lastWriteTime(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Whole seconds are scaled before the fraction is added: 2 s and 5 ns give 2000000005.
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

FileTimes folderFileTimes(const platform::FolderWalk& walk, const QString& folder)
{
    FileTimes times;
    for (const QString& name : candidateFiles(walk, folder)) {
        // A file whose time cannot be read gets no entry, so doneMark later treats it as new once
        // its time is readable.
        if (const auto t = lastWriteTime(folder + u'/' + name))
            times.insert(name, *t);
    }
    return times;
}

QString doneMark(const FileTimes& atUnpack, const QString& fileName, std::optional<qint64> lastWrite)
{
    if (!lastWrite)
        return notDoneText();
    const auto it = atUnpack.constFind(fileName);
    // Any difference counts, also an earlier time, as when an older copy was put over the file.
    return it == atUnpack.constEnd() || *it != *lastWrite ? doneText() : notDoneText();
}

}  // namespace simulator
