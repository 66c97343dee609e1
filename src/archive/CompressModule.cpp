/*
 * Unpacks one archive through the backend and turns its status codes into messages for the user.
 * ExtractArchive checks the destination, opens the archive, sets the password, shows the archive
 * comment, then alternates readHeader and processFile until a header status other than Success
 * ends the walk. Statuses that have a text go through ShowArchiveError, which ends the program, so
 * code after a report runs only when the status had none. A refused destination is the one case
 * that returns false.
 */
#include "archive/CompressModule.h"

#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <vector>

namespace archive {

CompressModule::CompressModule(CompressSettings settings) : m_settings(std::move(settings)) {}

int CompressModule::keepFilesMode() const
{
    // Calling an empty std::function would throw, hence the test.
    return m_settings.keepFilesMode ? m_settings.keepFilesMode() : 0;
}

QString CompressModule::openErrorText(int status, const QString& archivePath)
{
    switch (status) {
    case status::NoMemory:
        return QStringLiteral("Not enough memory");
    case status::BadData:
        return archivePath + QStringLiteral(": archive header broken");
    case status::BadArchive:
        return archivePath + QStringLiteral(" is not RAR archive");
    case status::OpenError:
        return QStringLiteral("Cannot open ") + archivePath;
    default:
        return {};
    }
}

// The same number reads differently by phase: 13 is "Bad volume" here but "is not RAR archive" at
// the open.
QString CompressModule::processErrorText(int status)
{
    switch (status) {
    case status::BadData:
        return QStringLiteral("CRC error");
    case status::BadArchive:
        return QStringLiteral("Bad volume");
    case status::UnknownFormat:
        return QStringLiteral("Unknown archive format");
    case status::OpenError:
        return QStringLiteral("Volume open error");
    case status::CreateError:
        return QStringLiteral("File create error");
    case status::CloseError:
        return QStringLiteral("File close error");
    case status::ReadError:
        return QStringLiteral("Read error");
    case status::WriteError:
        return QStringLiteral("Write error");
    default:
        return {};
    }
}

void CompressModule::ReportOpenError(int status, const QString& archivePath)
{
    const QString text = openErrorText(status, archivePath);
    if (!text.isEmpty())
        ShowArchiveError(text);
}

void CompressModule::ReportProcessError(int status)
{
    const QString text = processErrorText(status);
    if (!text.isEmpty())
        ShowArchiveError(text);
}

void CompressModule::ShowArchiveError(const QString& text)
{
    m_settings.dialogs.message(text, QStringLiteral("Error"), platform::MsgIcon::Exclamation);
    platform::endProgram();
}

// Backslashes count as separators, so "a\.\b//c.txt" becomes "a/b/c.txt". Any ".." refuses the
// whole name, even "a/../b", which would stay inside.
std::optional<QString> CompressModule::entryPath(const QString& entryName)
{
    QString relative = entryName;
    relative.replace(u'\\', u'/');
    if (relative.isEmpty() || relative.startsWith(u'/'))
        return std::nullopt;
    QStringList kept;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            kept << part;
    }
    return kept.join(u'/');
}

bool CompressModule::ExtractArchive(const QString& destination, const QString& archivePath)
{
    static const platform::FolderWalk unconfined;
    const platform::FolderWalk& walk = m_settings.folders ? *m_settings.folders : unconfined;
    // Checked before the open, so a refusal leaves no handle to close.
    if (!walk.allows(platform::localPath(destination))) {
        platform::showOutsideFolder(m_settings.dialogs, destination);
        return false;
    }
    ArchiveBackend& backend = m_settings.backend;

    // The backend writes into this buffer through a raw pointer, so it must outlive the
    // openArchive call.
    std::vector<char> comment(CommentBufferSize, ' ');
    OpenArchiveData open;
    open.archiveName = archivePath;
    open.openMode = OpenForExtract;
    open.commentBuffer = comment.data();
    open.commentBufferSize = CommentBufferSize;
    const ArchiveHandle handle = backend.openArchive(open);

    if (open.openResult != status::Success)
        ReportOpenError(open.openResult, archivePath);

    backend.setPassword(handle, m_settings.password);

    // State 1 means the whole comment fitted; one cut short (20) is not shown. The scan is also
    // bounded by the buffer size, so it does not depend on finding a NUL.
    if (open.commentState == 1) {
        qsizetype length = 0;
        while (length < CommentBufferSize && comment[size_t(length)] != '\0')
            ++length;
        m_settings.dialogs.message(QString::fromUtf8(comment.data(), length),
                                   QStringLiteral("Comment"), platform::MsgIcon::Information);
    }

    // In mode 3 only archives whose path ends in "Answer.KZP" or "Answer.kzp", ten characters
    // each, are unpacked. For "/sets/Part1.KZP" the tail is "/Part1.KZP", so its headers are
    // walked and nothing is written.
    const bool keepFiles = keepFilesMode() == 3;
    const QString tail = archivePath.right(10);
    const bool processEntries = !keepFiles || tail == QLatin1String("Answer.KZP")
                                || tail == QLatin1String("Answer.kzp");

    HeaderData header;
    bool destinationReady = false;
    int result = backend.readHeader(handle, header);
    while (result == status::Success) {
        // The folder is made once, at the first header read, so an archive without entries creates
        // no destination.
        if (processEntries && !destinationReady) {
            const platform::WalkStatus made = walk.ensureFolder(platform::localPath(destination));
            // The walk can still refuse at this point, and now the archive is open, so it is
            // closed before returning.
            if (made.outside) {
                backend.closeArchive(handle);
                platform::showOutsideFolder(m_settings.dialogs, destination);
                return false;
            }
            if (!made.ok())
                ReportProcessError(status::CreateError);
            destinationReady = true;
        }
        if (processEntries) {
            // A name that entryPath refuses never reaches the backend; it counts as a CreateError
            // and ends the program with "File create error".
            const std::optional<QString> relative = entryPath(header.fileName);
            const int processed =
                relative ? backend.processFile(handle, OperationExtract, destination, *relative)
                         : status::CreateError;
            if (processed != status::Success)
                ReportProcessError(processed);
        }
        result = backend.readHeader(handle, header);
    }

    // EndArchive is the normal way out of the loop. In mode 3 a broken header ends the walk
    // without a message.
    if (result == status::BadData && !keepFiles)
        ShowArchiveError(QStringLiteral("File header broken"));

    backend.closeArchive(handle);
    return true;
}

}  // namespace archive
