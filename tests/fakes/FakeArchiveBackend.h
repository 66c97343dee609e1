/*
 * Plays back an archive walk from fields a test fills in beforehand. openArchive rewinds to the
 * first entry and hands out the handle, each successful readHeader steps to the next entry, and
 * processFile answers with the status of the entry last stepped to. The lists of calls and names
 * keep growing across openings, since only the position is reset.
 */
#pragma once

#include "archive/ArchiveBackend.h"

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace fakes {

// A scripted extraction library: the open result, an optional comment, the
// entries with the status each one's processing returns, and the status that
// ends the walk. Every call is recorded in `calls`.
class FakeArchiveBackend final : public archive::ArchiveBackend {
public:
    struct Entry {
        QString name;
        int processStatus = archive::status::Success;
    };

    int openResult = archive::status::Success;
    // Without a value the comment fields of the open data stay untouched; an empty comment still
    // writes a terminator and sets the state to 1.
    std::optional<QByteArray> comment;
    std::vector<Entry> entries;
    int endStatus = archive::status::EndArchive;
    std::function<void()> onProcess;  // runs inside every processFile

    QStringList calls;          // "open", "password", "header", "process", "close"
    QString openedPath;
    QString password;
    QStringList processedNames; // destination folder and name given to processFile, joined

    archive::ArchiveHandle openArchive(archive::OpenArchiveData& data) override
    {
        calls << QStringLiteral("open");
        openedPath = data.archiveName;
        data.openResult = openResult;
        if (comment && data.commentBuffer) {
            // Keeps one byte for the terminator: a comment of 10 bytes in a buffer of 8 is cut to
            // 7, with the zero at index 7.
            const size_t n = std::min<size_t>(size_t(comment->size()), data.commentBufferSize - 1);
            std::memcpy(data.commentBuffer, comment->constData(), n);
            data.commentBuffer[n] = '\0';
            data.commentState = 1;
        }
        m_next = 0;
        // The 0 of a failed open is not kHandle, so readHeader ends such a walk at once.
        return openResult == archive::status::Success ? kHandle : 0;
    }

    void setPassword(archive::ArchiveHandle, const QString& pw) override
    {
        calls << QStringLiteral("password");
        password = pw;
    }

    int readHeader(archive::ArchiveHandle handle, archive::HeaderData& header) override
    {
        calls << QStringLiteral("header");
        if (handle != kHandle)
            return archive::status::EndArchive;
        if (m_next >= entries.size())
            return endStatus;
        // m_current stays on the entry just handed out, for processFile, while m_next is already
        // one further.
        m_current = m_next++;
        header.fileName = entries[m_current].name;
        return archive::status::Success;
    }

    int processFile(archive::ArchiveHandle, int operation, const QString& destPath,
                    const QString& destName) override
    {
        calls << QStringLiteral("process");
        if (operation != archive::OperationExtract)
            return -1;
        // Adds a slash only where one is missing: "out" and "out/" both give "out/a.txt", and an
        // empty folder leaves the bare name.
        processedNames << (destPath.isEmpty() || destPath.endsWith(u'/') ? destPath + destName
                                                                          : destPath + u'/' + destName);
        // The status is read after this hook, so the hook can still change it.
        if (onProcess)
            onProcess();
        return entries[m_current].processStatus;
    }

    int closeArchive(archive::ArchiveHandle) override
    {
        calls << QStringLiteral("close");
        return archive::status::Success;
    }

private:
    static constexpr archive::ArchiveHandle kHandle = 7;
    size_t m_next = 0;
    size_t m_current = 0;
};

}  // namespace fakes
