/*
 * Builds a ZIP file with libzip from entries held in memory. writeArchive makes the parent folder,
 * hands an empty list to writeEmptyArchive, and otherwise queues each entry on one libzip handle
 * that writes the file at zip_close. Once that handle is open, each error leaves through failure,
 * which releases it, so the caller gets only a WriteResult.
 */
#include "archive/ArchiveWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace archive {

namespace {

// Takes over the handle: the libzip text is copied first, because zip_discard frees the handle
// that holds it and drops the queued changes.
WriteResult failure(zip_t* zip, const QString& what)
{
    QString message = what;
    if (zip) {
        message += QStringLiteral(": ") + QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
    }
    return {false, message};
}

// libzip removes an archive left without entries, so an empty one is written
// here: the end-of-central-directory record alone, with the comment.
WriteResult writeEmptyArchive(const QString& path, const QString& comment)
{
    // The record's comment length is a 16-bit field, so longer text is cut to 65535 bytes. It is
    // stored low byte first: 300 bytes (0x012C) gives 0x2C, then 0x01.
    const QByteArray text = comment.toUtf8().left(0xFFFF);
    QByteArray record("PK\x05\x06", 4);
    record.append(16, '\0');
    record.append(char(text.size() & 0xFF));
    record.append(char((text.size() >> 8) & 0xFF));
    record.append(text);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(record) != record.size())
        return {false, QStringLiteral("cannot write ") + path};
    return {};
}

}  // namespace

WriteResult writeArchive(const QString& path, const std::vector<ArchiveEntry>& entries,
                         const QString& password, const QString& comment)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return {false, QStringLiteral("cannot create the folder of ") + path};
    if (entries.empty())
        return writeEmptyArchive(path, comment);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString message = QStringLiteral("cannot create %1: %2")
                                    .arg(path, QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return {false, message};
    }

    const QByteArray secret = password.toUtf8();
    for (const ArchiveEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // Folder entries skip the rest of the loop, so their data is ignored and no encryption is
        // set on them.
        if (name.endsWith('/')) {
            if (zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return failure(zip, QStringLiteral("cannot add folder ") + entry.name);
            continue;
        }
        // The source reads the entry's bytes at zip_close, while `entries` is still alive.
        zip_source_t* source = zip_source_buffer(zip, entry.data.constData(),
                                                 zip_uint64_t(entry.data.size()), 0);
        if (!source)
            return failure(zip, QStringLiteral("cannot add ") + entry.name);
        // With ZIP_FL_OVERWRITE a repeated file name replaces the earlier entry instead of
        // failing.
        const zip_int64_t index =
            zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The archive owns the source only after a successful add, so here it must be freed by
            // hand.
            zip_source_free(source);
            return failure(zip, QStringLiteral("cannot add ") + entry.name);
        }
        if (!secret.isEmpty()
            && zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, secret.constData()) != 0)
            return failure(zip, QStringLiteral("cannot encrypt ") + entry.name);
    }

    if (!comment.isEmpty()) {
        const QByteArray text = comment.toUtf8();
        if (zip_set_archive_comment(zip, text.constData(), zip_uint16_t(text.size())) != 0)
            return failure(zip, QStringLiteral("cannot set the comment"));
    }
    // A failed zip_close leaves the handle open, so failure can still read its error and discard
    // it.
    if (zip_close(zip) != 0)
        return failure(zip, QStringLiteral("cannot write ") + path);
    return {};
}

}  // namespace archive
