#include "archive/ArchiveWriter.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "archive/ZipReader.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

using archive::ArchiveEntry;
using archive::CompressModule;
namespace st = archive::status;

namespace {

const QString kPassword = QStringLiteral("KORBUMPETHAS");

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Archives written by common tools; fixtures/make-fixtures.py says how.
QString fixture(const char* name)
{
    return QStringLiteral(KAVRIN_ARCHIVE_FIXTURES "/") + QString::fromUtf8(name);
}

// The manifest of a fixture: "sha256 size" of every file by its name, folders
// with "- -" and a name ending in "/".
QStringList manifest(const QString& archivePath)
{
    QFile f(archivePath + QStringLiteral(".manifest"));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing manifest>")};
    QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    rows.sort();
    return rows;
}

// The tree under dest in the manifest's form, so a missing, extra or
// different file shows in one comparison.
QStringList extractedTree(const QString& dest)
{
    QStringList rows;
    QDirIterator it(dest, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(dest).relativeFilePath(path);
        if (info.isDir() && !info.isSymLink()) {
            rows << QStringLiteral("- - ") + name + u'/';
            continue;
        }
        const QByteArray data = readFile(path);
        rows << QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex())
                    + u' ' + QString::number(data.size()) + u' ' + name;
    }
    rows.sort();
    return rows;
}

bool holdsFiles(const QString& dest)
{
    QDirIterator it(dest, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Where the stored data of the named entry starts (after its local header), or -1.
qsizetype entryData(const QByteArray& zip, const QByteArray& name)
{
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        const qsizetype nameLength = le16(zip, at + 26);
        if (zip.mid(at + 30, nameLength) == name)
            return at + 30 + nameLength + le16(zip, at + 28);
    }
    return -1;
}

void putLe16(QByteArray& bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8 & 0xFF);
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    putLe16(bytes, at, value & 0xFFFF);
    putLe16(bytes, at + 2, value >> 16);
}

QByteArray le16Bytes(quint32 value)
{
    QByteArray out(2, '\0');
    putLe16(out, 0, value);
    return out;
}

QByteArray le32Bytes(quint32 value)
{
    QByteArray out(4, '\0');
    putLe32(out, 0, value);
    return out;
}

quint32 crc32(QByteArrayView bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Hosts of "version made by" as tools write them.
constexpr quint8 kMsDos = 0;  // Windows tools on FAT and most others
constexpr quint8 kUnix = 3;   // Info-ZIP on Linux, Python, bsdtar
constexpr quint8 kNtfs = 10;
constexpr quint8 kVfat = 14;
constexpr quint8 kMacOs = 19;
constexpr quint16 kUtf8Flag = 0x800;

// One stored, unencrypted entry of storedZip.
struct RawEntry {
    QByteArray name;
    QByteArray data;
    int overrun = 0;          // bytes after the data that its sizes and CRC-32 take in too
    bool descriptor = false;  // CRC-32 and sizes in a descriptor after the data (flag bit 3)
    QByteArray localExtra = {};
    QByteArray centralExtra = {};
    quint8 host = kUnix;
    quint16 flags = 0;  // beyond bit 3, in both headers
};

// A ZIP file written byte by byte, entries one after the other, so that an
// entry can claim bytes of the one after it: its sizes and CRC-32 are those of
// its data and the `overrun` bytes that follow, so every check but the span's
// finds it sound.
QByteArray storedZip(const std::vector<RawEntry>& entries)
{
    QByteArray zip;
    std::vector<qsizetype> headers;
    for (const RawEntry& e : entries) {
        headers.push_back(zip.size());
        const quint32 size = quint32(e.data.size() + e.overrun);
        const quint32 flags = e.flags | (e.descriptor ? 0x8 : 0);
        zip += QByteArray("PK\x03\x04", 4) + le16Bytes(10) + le16Bytes(flags) + le16Bytes(0)
               + le32Bytes(0x5A5A6000) + le32Bytes(0) + le32Bytes(e.descriptor ? 0 : size)
               + le32Bytes(e.descriptor ? 0 : size) + le16Bytes(quint32(e.name.size()))
               + le16Bytes(quint32(e.localExtra.size())) + e.name + e.localExtra + e.data;
        if (e.descriptor)
            zip += QByteArray("PK\x07\x08", 4) + le32Bytes(0) + le32Bytes(size) + le32Bytes(size);
    }
    const qsizetype directory = zip.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawEntry& e = entries[i];
        const quint32 size = quint32(e.data.size() + e.overrun);
        const quint32 flags = e.flags | (e.descriptor ? 0x8 : 0);
        zip += QByteArray("PK\x01\x02", 4) + le16Bytes(quint32(e.host) << 8 | 30) + le16Bytes(10) + le16Bytes(flags)
               + le16Bytes(0) + le32Bytes(0x5A5A6000) + le32Bytes(0) + le32Bytes(size) + le32Bytes(size)
               + le16Bytes(quint32(e.name.size())) + le16Bytes(quint32(e.centralExtra.size())) + le16Bytes(0)
               + le16Bytes(0) + le16Bytes(0) + le32Bytes(0100644u << 16) + le32Bytes(quint32(headers[i])) + e.name
               + e.centralExtra;
    }
    const auto count = quint32(entries.size());
    zip += QByteArray("PK\x05\x06", 4) + le16Bytes(0) + le16Bytes(0) + le16Bytes(count) + le16Bytes(count)
           + le32Bytes(quint32(zip.size() - directory)) + le32Bytes(quint32(directory)) + le16Bytes(0);
    // An entry's claimed bytes may hold the next one's CRC-32: from the last.
    qsizetype central = zip.lastIndexOf(QByteArray("PK\x01\x02", 4));
    for (std::size_t i = entries.size(); i-- > 0;) {
        const RawEntry& e = entries[i];
        const qsizetype data = headers[i] + 30 + e.name.size() + e.localExtra.size();
        const quint32 crc = crc32(QByteArrayView(zip).sliced(data, e.data.size() + e.overrun));
        putLe32(zip, e.descriptor ? data + e.data.size() + 4 : headers[i] + 14, crc);
        putLe32(zip, central + 16, crc);
        central = zip.lastIndexOf(QByteArray("PK\x01\x02", 4), central - 1);
    }
    return zip;
}

// Writes entries with names given as raw bytes and no UTF-8 flag, unencrypted,
// made on the host.
void writeRawNames(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& entries,
                   quint8 host = kUnix)
{
    std::vector<RawEntry> raw;
    for (const auto& [name, data] : entries)
        raw.push_back({.name = name, .data = data, .host = host});
    writeFile(path, storedZip(raw));
}

// An Info-ZIP Unicode Path field for the stored name raw; crcXor spoils its CRC-32.
QByteArray unicodePathField(const QByteArray& raw, const QByteArray& name, quint32 crcXor = 0, char version = 1)
{
    const QByteArray body = QByteArray(1, version) + le32Bytes(crc32(raw) ^ crcXor) + name;
    return le16Bytes(0x7075) + le16Bytes(quint32(body.size())) + body;
}

QByteArray cp936(const QString& text)
{
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    QString path(const QString& name) const { return m_tmp.filePath(name); }

    QString makeArchive(const std::vector<ArchiveEntry>& entries, const QString& comment = {},
                        const QString& password = kPassword)
    {
        const QString file = path(QStringLiteral("T007Question.KZP"));
        const auto result = archive::writeArchive(file, entries, password, comment);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        return file;
    }

    // Extracts with the real backend; true when the program was ended.
    bool extract(const QString& dest, const QString& archivePath, const QString& password = kPassword,
                 int keepFilesMode = 0)
    {
        CompressModule module({m_backend, m_dialogs, password, [keepFilesMode] { return keepFilesMode; }});
        return fakes::endsProgram([&] { module.ExtractArchive(dest, archivePath); });
    }

    // Writes the entries as one archive, unpacks it into a new folder and gives
    // what came out as "path=data", or the boxes that ended the program.
    QStringList unpacked(const std::vector<RawEntry>& entries)
    {
        const QString file = path(QStringLiteral("names.zip"));
        writeFile(file, storedZip(entries));
        const QString dest = path(QStringLiteral("names/"));
        QDir(dest).removeRecursively();
        m_dialogs.messages.clear();
        if (extract(dest, file, QString()))
            return boxes();
        QStringList tree;
        QDirIterator it(dest, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            tree << QDir(dest).relativeFilePath(name) + u'=' + QString::fromUtf8(readFile(name));
        }
        tree.sort();
        return tree;
    }

    QStringList boxes() const
    {
        QStringList list;
        for (const auto& m : m_dialogs.messages)
            list << m.caption + QStringLiteral("|") + m.text;
        return list;
    }

    QTemporaryDir m_tmp;
    archive::ZipArchiveBackend m_backend;
    fakes::FakeDialogs m_dialogs;
};

}  // namespace

TEST_F(ZipArchiveTest, RoundTripIntoMissingFolderWithSubfolderAndComment)
{
    const QByteArray blank("int main(void)\r\n{\r\n\t/**********found**********/\r\n}\r\n");
    const QString file = makeArchive({{QStringLiteral("blank1.c"), blank},
                                      {QStringLiteral("src/"), {}},
                                      {QStringLiteral("src/main.c"), QByteArray("x = 1;\r\n")},
                                      {QStringLiteral("empty.txt"), {}}},
                                     QStringLiteral("第7套"));
    const QString dest = path(QStringLiteral("HOLVA/00000000")) + u'/';
    ASSERT_FALSE(QFileInfo::exists(dest));

    EXPECT_FALSE(extract(dest, file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Comment|第7套")});
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), blank);
    EXPECT_EQ(readFile(dest + QStringLiteral("src/main.c")), QByteArray("x = 1;\r\n"));
    EXPECT_EQ(readFile(dest + QStringLiteral("empty.txt")), QByteArray());

    // Extracting again overwrites what the candidate changed.
    writeFile(dest + QStringLiteral("blank1.c"), "edited");
    m_dialogs.messages.clear();
    EXPECT_FALSE(extract(dest, file));
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), blank);
}

TEST_F(ZipArchiveTest, EntriesAreEncrypted)
{
    const QString file = makeArchive({{QStringLiteral("prog1.c"), QByteArray("secret text")}});
    EXPECT_FALSE(readFile(file).contains("secret text"));
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t s;
    ASSERT_EQ(zip_stat_index(zip, 0, 0, &s), 0);
    EXPECT_EQ(s.encryption_method, ZIP_EM_AES_256);
    zip_discard(zip);
}

TEST_F(ZipArchiveTest, WrongPasswordIsCrcErrorAndWritesNothing)
{
    const QString file = makeArchive({{QStringLiteral("blank1.c"), QByteArray("a")}});
    const QString dest = path(QStringLiteral("out")) + u'/';
    for (const QString& wrong : {QStringLiteral("korbumpethas"), QString()}) {
        SCOPED_TRACE(wrong.toStdString());
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(dest, file, wrong));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|CRC error")});
        EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("blank1.c")));
    }
}

TEST_F(ZipArchiveTest, DamagedEntryDataIsCrcError)
{
    QByteArray content;
    quint32 x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        content.append(char(x >> 24));
    }
    const QString file = makeArchive({{QStringLiteral("prog1.c"), content}});
    QByteArray bytes = readFile(file);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
    writeFile(file, bytes);
    EXPECT_TRUE(extract(path(QStringLiteral("out/")), file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|CRC error")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/prog1.c"))));
}

TEST_F(ZipArchiveTest, OpenFailures)
{
    const QString missing = path(QStringLiteral("TOPRAR/T099Question.KZP"));
    const QString notZip = path(QStringLiteral("plain.KZP"));
    writeFile(notZip, QByteArray(200, 'x'));

    // A central directory whose entry count disagrees with its records.
    const QString damaged = makeArchive({{QStringLiteral("a.c"), QByteArray("a")},
                                         {QStringLiteral("b.c"), QByteArray("b")}});
    QByteArray bytes = readFile(damaged);
    const qsizetype eocd = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GT(eocd, 0);
    bytes[eocd + 8] = 3;  // entries on this disk
    bytes[eocd + 10] = 3; // entries in all
    writeFile(damaged, bytes);

    // A central directory that starts one byte later than its records.
    const QString shifted = path(QStringLiteral("shifted.KZP"));
    bytes[eocd + 8] = 2;
    bytes[eocd + 10] = 2;
    bytes[eocd + 16] = char(bytes[eocd + 16] + 1);
    writeFile(shifted, bytes);

    // A pipe named as the archive is not waited on.
    const QString pipe = path(QStringLiteral("pipe.KZP"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const std::pair<QString, QString> cases[] = {
        {missing, QStringLiteral("Error|Cannot open ") + missing},
        {path(QString()), QStringLiteral("Error|Cannot open ") + path(QString())},
        {pipe, QStringLiteral("Error|Cannot open ") + pipe},
        {notZip, QStringLiteral("Error|") + notZip + QStringLiteral(" is not RAR archive")},
        {damaged, QStringLiteral("Error|") + damaged + QStringLiteral(": archive header broken")},
        {shifted, QStringLiteral("Error|") + shifted + QStringLiteral(": archive header broken")},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(path(QStringLiteral("out/")), file));
        EXPECT_EQ(boxes(), QStringList{message});
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));
}

TEST_F(ZipArchiveTest, EmptyArchiveExtractsNothing)
{
    const QString file = makeArchive({}, QStringLiteral("only a comment"));
    EXPECT_FALSE(extract(path(QStringLiteral("out/")), file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Comment|only a comment")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out"))));
}

TEST_F(ZipArchiveTest, TraversalEntriesAreRefused)
{
    const char* names[] = {"../evil.c", "sub/../../evil.c", "..\\evil.c"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString file = makeArchive({{QStringLiteral("blank1.c"), QByteArray("ok")},
                                          {QString::fromUtf8(name), QByteArray("evil")}});
        const QString dest = path(QStringLiteral("HOLVA/00000000/"));
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(dest, file));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File create error")});
        EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("ok"));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("HOLVA/evil.c"))));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("evil.c"))));
    }
}

TEST_F(ZipArchiveTest, EntryThatCannotBeWrittenIsFileCreateError)
{
    const QString dest = path(QStringLiteral("cand/"));
    ASSERT_TRUE(QDir().mkpath(dest + QStringLiteral("modi1.c")));
    const QString file = makeArchive({{QStringLiteral("blank1.c"), QByteArray("1")},
                                      {QStringLiteral("modi1.c"), QByteArray("2")},
                                      {QStringLiteral("prog1.c"), QByteArray("3")}});
    EXPECT_TRUE(extract(dest, file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File create error")});
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("1"));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("prog1.c")));
}

TEST_F(ZipArchiveTest, LinksAreNeverFollowedOrMade)
{
    const QString dest = path(QStringLiteral("cand/"));
    const QString outside = path(QStringLiteral("outside.c"));
    writeFile(outside, "keep");
    ASSERT_TRUE(QDir().mkpath(dest));
    ASSERT_TRUE(QFile::link(outside, dest + QStringLiteral("blank1.c")));

    // An existing link at the destination name is not written through.
    const QString file = makeArchive({{QStringLiteral("blank1.c"), QByteArray("new")}});
    EXPECT_TRUE(extract(dest, file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File create error")});
    EXPECT_EQ(readFile(outside), QByteArray("keep"));

    // The backend alone refuses it too.
    archive::OpenArchiveData open;
    open.archiveName = file;
    const auto handle = m_backend.openArchive(open);
    ASSERT_EQ(open.openResult, st::Success);
    m_backend.setPassword(handle, kPassword);
    archive::HeaderData header;
    ASSERT_EQ(m_backend.readHeader(handle, header), st::Success);
    EXPECT_EQ(m_backend.processFile(handle, archive::OperationExtract, {}, dest + QStringLiteral("blank1.c")),
              st::CreateError);
    EXPECT_EQ(m_backend.closeArchive(handle), st::Success);
    EXPECT_EQ(readFile(outside), QByteArray("keep"));

    // Nor is a link standing at a folder's place passed through, for a file
    // below it or for the folder itself.
    const QString outsideFolder = path(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outsideFolder));
    ASSERT_TRUE(QFile::link(outsideFolder, dest + QStringLiteral("sub")));
    for (const QString& name : {QStringLiteral("sub/x.c"), QStringLiteral("sub/deeper/x.c"), QStringLiteral("sub/")}) {
        SCOPED_TRACE(name.toStdString());
        const QString viaLink = makeArchive({{QStringLiteral("real/x.c"), QByteArray("in")}, {name, QByteArray("out")}});
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(dest, viaLink));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File create error")});
        EXPECT_EQ(readFile(dest + QStringLiteral("real/x.c")), QByteArray("in"));
        EXPECT_TRUE(QFileInfo(dest + QStringLiteral("sub")).isSymLink());
    }
    EXPECT_TRUE(QDir(outsideFolder).isEmpty());

    // A link entry becomes a plain file holding its text.
    const QString withLink = path(QStringLiteral("link.zip"));
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(withLink).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const char target[] = "/etc/passwd";
    zip_source_t* src = zip_source_buffer(zip, target, sizeof target - 1, 0);
    const zip_int64_t index = zip_file_add(zip, "link.c", src, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                               zip_uint32_t(S_IFLNK | 0777) << 16),
              0);
    ASSERT_EQ(zip_close(zip), 0);
    m_dialogs.messages.clear();
    EXPECT_FALSE(extract(dest, withLink, QString()));
    const QFileInfo made(dest + QStringLiteral("link.c"));
    EXPECT_FALSE(made.isSymLink());
    EXPECT_EQ(readFile(made.filePath()), QByteArray("/etc/passwd"));
}

TEST_F(ZipArchiveTest, KeepFilesModeLeavesQuestionFiles)
{
    const QString dest = path(QStringLiteral("cand/"));
    ASSERT_TRUE(QDir().mkpath(dest));
    writeFile(dest + QStringLiteral("blank1.c"), "candidate's work");
    const QString question = makeArchive({{QStringLiteral("blank1.c"), QByteArray("fresh")}});
    EXPECT_FALSE(extract(dest, question, kPassword, 3));
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("candidate's work"));

    const QString answer = path(QStringLiteral("T007Answer.KZP"));
    ASSERT_TRUE(archive::writeArchive(answer, {{QStringLiteral("blank1.c"), QByteArray("key")}}, kPassword).ok);
    const QString exportDir = path(QStringLiteral("cand/答案/"));
    EXPECT_FALSE(extract(exportDir, answer, kPassword, 3));
    EXPECT_EQ(readFile(exportDir + QStringLiteral("blank1.c")), QByteArray("key"));
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(ZipArchiveTest, ArchivesOfCommonToolsExtractByteExact)
{
    struct Case {
        const char* archive;
        QStringList boxes;
    };
    const Case cases[] = {
        // AES-256, every entry AE-2 (no CRC); stored and deflated; names with the UTF-8 flag.
        {"7zip-aes256.zip", {}},
        // AES-256; names in code page 936 without the flag, one with a 0x5C second byte.
        {"7zip-aes256-cp936.zip", {}},
        // Traditional encryption; a name and the comment in code page 936.
        {"infozip-zipcrypto.zip",
         {QStringLiteral("Comment|第8套 上机题\r\n请勿修改本压缩包")}},
        // Info-ZIP on Linux: UTF-8 names without the flag, one that is no code
        // page 936 text, one in a sub-folder.
        {"infozip-utf8-names.zip", {}},
        // Unicode Path fields: the one whose CRC matches the stored name names
        // the entry, the other is ignored for the stored code page 936 name.
        {"unicode-path.zip", {}},
        // BZip2 without encryption is a method the reader has.
        {"7zip-bzip2.zip", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString file = fixture(c.archive);
        const QString dest = path(QString::fromUtf8(c.archive) + u'/');
        m_dialogs.messages.clear();
        EXPECT_FALSE(extract(dest, file));
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(extractedTree(dest), manifest(file));
    }
}

TEST_F(ZipArchiveTest, ArchivesOfCommonToolsRefuseAWrongPassword)
{
    for (const char* archive :
         {"7zip-aes256.zip", "7zip-aes256-cp936.zip", "infozip-zipcrypto.zip", "infozip-utf8-names.zip"}) {
        for (const QString& wrong : {QStringLiteral("KORBUMPETHAT"), QString()}) {
            SCOPED_TRACE(std::string(archive) + " / " + wrong.toStdString());
            const QString dest = path(QStringLiteral("out/"));
            QDir(dest).removeRecursively();
            m_dialogs.messages.clear();
            EXPECT_TRUE(extract(dest, fixture(archive), wrong));
            const QStringList shown = boxes();
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(shown.last(), QStringLiteral("Error|CRC error"));
            EXPECT_FALSE(holdsFiles(dest));
        }
    }
}

TEST_F(ZipArchiveTest, AuthenticationCodeGuardsEntriesWithoutCrc)
{
    // 7-Zip stores the noise uncompressed and, as AE-2, without a CRC: only
    // the authentication code can tell that a byte of it changed.
    QByteArray bytes = readFile(fixture("7zip-aes256.zip"));
    const qsizetype data = entryData(bytes, "T007Que/noise.bin");
    ASSERT_GT(data, 0);
    const qsizetype salt = 16, verifier = 2;
    bytes[data + salt + verifier + 1000] = char(bytes[data + salt + verifier + 1000] ^ 0x01);
    const QString file = path(QStringLiteral("tampered.zip"));
    writeFile(file, bytes);

    const QString dest = path(QStringLiteral("out/"));
    EXPECT_TRUE(extract(dest, file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|CRC error")});
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("T007Que/noise.bin")));
}

TEST_F(ZipArchiveTest, Ae1EntriesAreReadAndTheirCrcChecked)
{
    // The writer's entries are AES-256 with a CRC; marked AE-1, as WinZip
    // writes most entries, the reader must check that CRC as well.
    QByteArray content;
    for (int i = 0; i < 500; ++i)
        content += "printf(\"%d\\n\", " + QByteArray::number(i) + ");\r\n";
    const QString written = makeArchive({{QStringLiteral("prog1.c"), content}});
    const QByteArray ae2("\x01\x99\x07\x00\x02\x00", 6);
    const QByteArray ae1("\x01\x99\x07\x00\x01\x00", 6);
    QByteArray bytes = readFile(written);
    ASSERT_EQ(bytes.count(ae2), 2) << "one local and one central AES field";
    bytes.replace(ae2, ae1);
    const QString file = path(QStringLiteral("ae1.zip"));
    writeFile(file, bytes);
    EXPECT_FALSE(extract(path(QStringLiteral("good/")), file));
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(readFile(path(QStringLiteral("good/prog1.c"))), content);

    // The same entry with a CRC that does not match its data.
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04") && central > 0);
    bytes[14] = char(bytes[14] ^ 0x01);
    bytes[central + 16] = char(bytes[central + 16] ^ 0x01);
    writeFile(file, bytes);
    EXPECT_TRUE(extract(path(QStringLiteral("bad/")), file));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|CRC error")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bad/prog1.c"))));
}

// The decodings of bytes as UTF-8 and as code page 936, where they are well-formed.
QStringList readings(const QByteArray& bytes)
{
    QStringList out;
    QStringDecoder utf8(QStringConverter::Utf8);
    QStringDecoder gbk("GBK");
    for (QStringDecoder* decoder : {&utf8, &gbk}) {
        const QString text = decoder->decode(bytes);
        if (!decoder->hasError())
            out << text;
    }
    return out;
}

// Each name alone in its archive, as each tool writes it: Info-ZIP on Linux,
// Python and bsdtar store UTF-8 without the flag on host Unix, the macOS
// archiver decomposed UTF-8, Chinese Windows tools code page 936 on MS-DOS,
// NTFS or VFAT. Most of these bytes are well-formed both ways ("café" in
// UTF-8 reads "caf茅" in code page 936, 学习 in code page 936 "ѧϰ" in UTF-8):
// alone in its archive, only the host tells. However it reads, a name stays
// below the destination.
TEST_F(ZipArchiveTest, NamesReadAsTheSystemThatMadeTheArchiveWritesThem)
{
    const auto utf8 = [](const QString& name) { return name.toUtf8(); };
    const auto decomposed = [](const char16_t* name) {
        return QString::fromUtf16(name).normalized(QString::NormalizationForm_D);
    };
    struct Tool {
        const char* what;
        quint8 host;
        std::function<QByteArray(const QString&)> bytes;
        QStringList names;
    };
    const Tool tools[] = {
        {"UTF-8 from Unix", kUnix, utf8,
         {QStringLiteral("café.c"), QStringLiteral("Привет.txt"), QStringLiteral("Ωμέγα.txt"),
          QStringLiteral("Ⅰ卷.doc"), QStringLiteral("ひらがな.txt"), QStringLiteral("カタカナ.txt"),
          QStringLiteral("한글.txt"), QStringLiteral("😀.txt"), QStringLiteral("图·表.doc"),
          QStringLiteral("成绩×系数.xls"), QStringLiteral("温度℃.txt"), QStringLiteral("№1.txt"),
          QStringLiteral("学习.txt"), QStringLiteral("实习报告/考生说明.txt")}},
        {"decomposed UTF-8 from macOS", kMacOs, utf8,
         {decomposed(u"café.c"), decomposed(u"ひらがな.txt"), decomposed(u"学习.txt")}},
        {"code page 936 from Windows", kMsDos, cp936,
         {QStringLiteral("学习.txt"), QStringLiteral("图.txt"), QStringLiteral("实习"), QStringLiteral("图/图"),
          QStringLiteral("图·表.doc"), QStringLiteral("成绩×系数.xls"), QStringLiteral("Ⅰ卷.doc"),
          QStringLiteral("第①题.c"), QStringLiteral("温度℃.txt"), QStringLiteral("【注意】.txt"),
          QStringLiteral("ＡＢＣ.txt"), QStringLiteral("考生说明.txt")}},
        {"code page 936 from Windows on NTFS", kNtfs, cp936, {QStringLiteral("学习.txt"), QStringLiteral("图.txt")}},
        {"code page 936 from Windows on VFAT", kVfat, cp936, {QStringLiteral("学习.txt")}},
    };
    const char* escapes[] = {"../%1", "sub/../../%1", "..\\%1", "/tmp/%1"};
    for (const Tool& tool : tools) {
        for (const QString& name : tool.names) {
            const QByteArray bytes = tool.bytes(name);
            SCOPED_TRACE(std::string(tool.what) + ": " + name.toStdString() + " " + bytes.toHex(' ').toStdString());
            ASSERT_FALSE(cp936(name).isEmpty());
            EXPECT_EQ(unpacked({{.name = bytes, .data = "x", .host = tool.host}}), QStringList{name + QStringLiteral("=x")});

            for (const char* escape : escapes) {
                SCOPED_TRACE(escape);
                QByteArray escaping(escape);
                escaping.replace("%1", bytes);
                EXPECT_EQ(unpacked({{.name = "blank1.c", .data = "ok", .host = tool.host},
                                    {.name = escaping, .data = "evil", .host = tool.host}}),
                          QStringList{QStringLiteral("Error|File create error")});
                QStringList written;
                QDirIterator it(m_tmp.path(), QDir::Files | QDir::Hidden | QDir::System,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    written << QDir(m_tmp.path()).relativeFilePath(it.next());
                written.sort();
                EXPECT_EQ(written, (QStringList{QStringLiteral("names.zip"), QStringLiteral("names/blank1.c")}));
                for (const QString& reading : readings(bytes))
                    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/") + reading));
            }
        }
    }
}

// An archive's other stored names decide how a name that reads both ways is
// read: one that is no UTF-8 says code page 936, one that is no code page 936
// says UTF-8, whatever the host. Where names point both ways, each reads as it
// is well-formed and the rest by the host. A name with the UTF-8 flag or a
// Unicode Path field says nothing of the others and is read as it says.
TEST_F(ZipArchiveTest, TheArchivesOtherNamesDecide)
{
    const QByteArray xuexi = cp936(QStringLiteral("学习.txt"));  // "ѧϰ.txt" in UTF-8
    const QByteArray kaosheng = cp936(QStringLiteral("考生.txt"));  // no UTF-8
    const QByteArray cafe = QStringLiteral("café.c").toUtf8();  // "caf茅.c" in code page 936
    const QByteArray hiragana = QStringLiteral("ひらがな.txt").toUtf8();  // reads both ways
    const QByteArray hi = QStringLiteral("ひ.txt").toUtf8();  // no code page 936
    const QByteArray gana = QStringLiteral("가나.txt").toUtf8();  // no code page 936
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
        QStringList out;
    };
    const Case cases[] = {
        {"code page 936 from Unix, one name no UTF-8",
         {{.name = xuexi, .data = "1", .host = kUnix}, {.name = kaosheng, .data = "2", .host = kUnix}},
         {QStringLiteral("学习.txt=1"), QStringLiteral("考生.txt=2")}},
        {"UTF-8 from Windows, one name no code page 936",
         {{.name = cafe, .data = "1", .host = kMsDos},
          {.name = hiragana, .data = "2", .host = kMsDos},
          {.name = hi, .data = "3", .host = kMsDos}},
         {QStringLiteral("café.c=1"), QStringLiteral("ひ.txt=3"), QStringLiteral("ひらがな.txt=2")}},
        {"names pointing both ways, from Unix",
         {{.name = kaosheng, .data = "1", .host = kUnix},
          {.name = hi, .data = "2", .host = kUnix},
          {.name = xuexi, .data = "3", .host = kUnix}},
         {QStringLiteral("ひ.txt=2"), QStringLiteral("ѧϰ.txt=3"), QStringLiteral("考生.txt=1")}},
        {"names pointing both ways, from Windows",
         {{.name = kaosheng, .data = "1", .host = kMsDos},
          {.name = hi, .data = "2", .host = kMsDos},
          {.name = xuexi, .data = "3", .host = kMsDos}},
         {QStringLiteral("ひ.txt=2"), QStringLiteral("学习.txt=3"), QStringLiteral("考生.txt=1")}},
        {"the flag wins over the other names",
         {{.name = kaosheng, .data = "1", .host = kMsDos},
          {.name = cafe, .data = "2", .host = kMsDos, .flags = kUtf8Flag}},
         {QStringLiteral("café.c=2"), QStringLiteral("考生.txt=1")}},
        {"the Unicode Path field wins over the other names",
         {{.name = hi, .data = "1", .host = kUnix},
          {.name = xuexi,
           .data = "2",
           .centralExtra = unicodePathField(xuexi, QStringLiteral("学习.txt").toUtf8()),
           .host = kUnix}},
         {QStringLiteral("ひ.txt=1"), QStringLiteral("学习.txt=2")}},
        // 7-Zip on Chinese Windows flags the names its code page cannot hold.
        {"a flagged name does not decide for the others",
         {{.name = xuexi, .data = "1", .host = kMsDos},
          {.name = gana, .data = "2", .host = kMsDos, .flags = kUtf8Flag}},
         {QStringLiteral("가나.txt=2"), QStringLiteral("学习.txt=1")}},
        {"a name valid in neither is a broken header",
         {{.name = "blank1.c", .data = "ok", .host = kUnix},
          {.name = hi, .data = "1", .host = kUnix},
          {.name = "a\x81.c", .data = "x", .host = kUnix}},
         {QStringLiteral("Error|File header broken")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList out = c.out;
        out.sort();
        EXPECT_EQ(unpacked(c.entries), out);
    }
}

// Every level-one character of GB2312 (rows 16 to 55, B0A1 to D7F9) names an
// entry without the UTF-8 flag, in code page 936 bytes from Windows and in
// UTF-8 bytes from Unix, all in one archive, and comes out as that character.
// 682 of them (18 %) are well-formed UTF-8 in code page 936 bytes as well:
// each of those also names the one entry of an archive from Windows.
TEST_F(ZipArchiveTest, EveryLevelOneCharacterNamesItsEntryInEitherEncoding)
{
    struct Character {
        QString text;
        QByteArray cp936;
    };
    std::vector<Character> characters;
    QStringDecoder gbk("GBK");  // Qt's converter, not the reader's
    ASSERT_TRUE(gbk.isValid());
    for (int lead = 0xB0; lead <= 0xD7; ++lead) {
        for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
            const QByteArray bytes = QByteArray(1, char(lead)) + char(trail);
            characters.push_back({gbk.decode(bytes), bytes});
            ASSERT_EQ(characters.back().text.size(), 1);
        }
    }
    ASSERT_FALSE(gbk.hasError());
    ASSERT_EQ(characters.size(), 3755u);

    const struct {
        const char* encoding;
        quint8 host;
        QByteArray (*bytesOf)(const Character&);
    } encodings[] = {
        {"code page 936", kMsDos, [](const Character& c) { return c.cp936; }},
        {"UTF-8", kUnix, [](const Character& c) { return c.text.toUtf8(); }},
    };
    for (const auto& [encoding, host, bytesOf] : encodings) {
        SCOPED_TRACE(encoding);
        std::vector<std::pair<QByteArray, QByteArray>> entries;
        for (const Character& c : characters)
            entries.emplace_back(bytesOf(c) + ".txt", c.cp936.toHex());
        const QString file = path(QStringLiteral("level-one.zip"));
        writeRawNames(file, entries, host);
        const QString dest = path(QString::fromUtf8(encoding) + u'/');
        m_dialogs.messages.clear();
        EXPECT_FALSE(extract(dest, file, QString()));
        EXPECT_TRUE(m_dialogs.messages.empty());
        for (const Character& c : characters) {
            SCOPED_TRACE(c.text.toStdString() + " " + c.cp936.toHex().toStdString());
            EXPECT_EQ(readFile(dest + c.text + QStringLiteral(".txt")).toStdString(), c.cp936.toHex().toStdString());
        }
        EXPECT_EQ(QDir(dest).entryList(QDir::Files).size(), qsizetype(characters.size()));
    }
    std::size_t bothWays = 0;
    for (const Character& c : characters) {
        const QByteArray name = c.cp936 + ".txt";
        if (readings(name).size() < 2)
            continue;
        ++bothWays;
        SCOPED_TRACE("alone: " + c.text.toStdString() + " " + c.cp936.toHex().toStdString());
        EXPECT_EQ(unpacked({{.name = name, .data = "x", .host = kMsDos}}), QStringList{c.text + QStringLiteral(".txt=x")});
    }
    EXPECT_EQ(bothWays, 682u);
}

TEST_F(ZipArchiveTest, NameThatIsNoCodePage936IsABrokenHeader)
{
    // 0x81 starts a double-byte character; "." cannot end one.
    const QString file = path(QStringLiteral("raw.zip"));
    writeRawNames(file, {{"blank1.c", "ok"}, {"a\x81.c", "x"}, {"prog1.c", "never"}});
    const QString dest = path(QStringLiteral("out/"));
    EXPECT_TRUE(extract(dest, file, QString()));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File header broken")});
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("ok"));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("prog1.c")));
}

TEST_F(ZipArchiveTest, MethodsTheReaderLacksAreAnUnknownFormat)
{
    struct Case {
        const char* archive;
        QString password;
        QString box;
    };
    const Case cases[] = {
        {"7zip-deflate64-aes256.zip", kPassword, QStringLiteral("Error|Unknown archive format")},
        {"7zip-bzip2-aes256.zip", kPassword, QStringLiteral("Error|Unknown archive format")},
        {"7zip-lzma-zipcrypto.zip", kPassword, QStringLiteral("Error|Unknown archive format")},
        // A method it has, with a wrong password, stays a CRC error.
        {"7zip-aes256.zip", QStringLiteral("KORBUMPETHAT"), QStringLiteral("Error|CRC error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString dest = path(QString::fromUtf8(c.archive) + u'/');
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(dest, fixture(c.archive), c.password));
        EXPECT_EQ(boxes(), QStringList{c.box});
        EXPECT_FALSE(holdsFiles(dest));
    }
}

TEST_F(ZipArchiveTest, EntryNames)
{
    using zipreader::NameEncoding;
    const QByteArray yunsuan = QByteArray("\xdf\x5c\xcb\xe3.c");  // 運算.c, a 0x5C trail byte, no UTF-8
    const QByteArray euro = "\xe2\x82\xac" "1.txt";               // €1.txt, no code page 936
    const QByteArray utf8 = QStringLiteral("café.c").toUtf8();       // "caf茅.c" in code page 936
    const QByteArray both = cp936(QStringLiteral("学习.txt"));       // "ѧϰ.txt" in UTF-8
    const auto field = [](const QByteArray& raw, const QByteArray& name, quint32 crcXor = 0, char version = 1) {
        return unicodePathField(raw, name, crcXor, version);
    };
    struct Case {
        const char* what;
        QByteArray raw;
        quint8 host;
        NameEncoding archive;
        std::optional<QString> name;
        quint16 flags = 0;
        QByteArray extra = {};
    };
    const Case cases[] = {
        {"ASCII", "prog1.c", kMsDos, NameEncoding::ByHost, QStringLiteral("prog1.c")},
        {"UTF-8 only, from Windows", euro, kMsDos, NameEncoding::ByHost, QStringLiteral("€1.txt")},
        {"code page 936 only, from Unix", yunsuan, kUnix, NameEncoding::ByHost, QStringLiteral("運算.c")},
        {"UTF-8 only, the archive saying code page 936", euro, kMsDos, NameEncoding::CodePage936,
         QStringLiteral("€1.txt")},
        {"code page 936 only, the archive saying UTF-8", yunsuan, kUnix, NameEncoding::Utf8,
         QStringLiteral("運算.c")},
        {"neither, from Unix", "a\x81.c", kUnix, NameEncoding::ByHost, std::nullopt},
        {"neither, from Windows", "a\x81.c", kMsDos, NameEncoding::ByHost, std::nullopt},
        {"both ways from Unix", utf8, kUnix, NameEncoding::ByHost, QStringLiteral("café.c")},
        {"both ways from macOS", utf8, kMacOs, NameEncoding::ByHost, QStringLiteral("café.c")},
        {"both ways from MS-DOS", both, kMsDos, NameEncoding::ByHost, QStringLiteral("学习.txt")},
        {"both ways from NTFS", both, kNtfs, NameEncoding::ByHost, QStringLiteral("学习.txt")},
        {"both ways from VFAT", both, kVfat, NameEncoding::ByHost, QStringLiteral("学习.txt")},
        {"both ways from a system no tool names", utf8, 255, NameEncoding::ByHost, QStringLiteral("caf茅.c")},
        {"both ways from Windows, the archive saying UTF-8", utf8, kMsDos, NameEncoding::Utf8,
         QStringLiteral("café.c")},
        {"both ways from Unix, the archive saying code page 936", both, kUnix, NameEncoding::CodePage936,
         QStringLiteral("学习.txt")},
        {"flagged", utf8, kMsDos, NameEncoding::CodePage936, QStringLiteral("café.c"), kUtf8Flag},
        {"flagged, not UTF-8", yunsuan, kUnix, NameEncoding::ByHost, std::nullopt, kUtf8Flag},
        {"flagged, both ways, from Windows", both, kMsDos, NameEncoding::CodePage936, QStringLiteral("ѧϰ.txt"),
         kUtf8Flag},
        {"Unicode Path field", yunsuan, kMsDos, NameEncoding::ByHost, QStringLiteral("新名.c"), 0,
         field(yunsuan, "新名.c")},
        {"field on a name that reads both ways", both, kMsDos, NameEncoding::CodePage936,
         QStringLiteral("ѧϰ.txt"), 0, field(both, "ѧϰ.txt")},
        {"field for another name", yunsuan, kMsDos, NameEncoding::ByHost, QStringLiteral("運算.c"), 0,
         field(yunsuan, "新名.c", 1)},
        {"field of another version", both, kMsDos, NameEncoding::ByHost, QStringLiteral("学习.txt"), 0,
         field(both, "新名.c", 0, 2)},
        {"field not UTF-8", both, kUnix, NameEncoding::ByHost, QStringLiteral("ѧϰ.txt"), 0, field(both, "\xff.c")},
        {"field on a flagged name", utf8, kUnix, NameEncoding::ByHost, QStringLiteral("café.c"), kUtf8Flag,
         field(utf8, "新名.c")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zipreader::DirectoryRecord record;
        record.name = c.raw.toStdString();
        record.host = c.host;
        record.flags = c.flags;
        record.extra = c.extra.toStdString();
        const auto name = zipreader::entryName(record, c.archive);
        EXPECT_EQ(name ? std::optional<QString>(QString::fromStdString(*name)) : std::nullopt, c.name);
    }
}

TEST_F(ZipArchiveTest, ArchiveSwappedForAPipeIsNeverWaitedOn)
{
    const QString file = makeArchive({{QStringLiteral("blank1.c"), QByteArray("the checked file")}});
    const QByteArray local = QFile::encodeName(file);
    m_backend.setAfterCheck([&](const QString&) {
        ASSERT_EQ(::rename(local.constData(), (local + ".away").constData()), 0);
        ASSERT_EQ(::mkfifo(local.constData(), 0600), 0);
    });
    const QString dest = path(QStringLiteral("out/"));
    auto ended = std::async(std::launch::async, [&] { return extract(dest, file); });
    if (ended.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Give the open that waits a writer, then an end of data, so the test ends.
        const int writer = ::open(local.constData(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (writer >= 0)
            ::close(writer);
        ended.wait();
        FAIL() << "the extraction waited on the pipe put at the archive's place";
    }
    EXPECT_FALSE(ended.get());
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("the checked file"));
}

TEST_F(ZipArchiveTest, EntriesDeeperThanPathMax)
{
    // 1,100 folders of four letters: the entry's path is longer than PATH_MAX.
    QStringList folders;
    for (int i = 0; i < 1100; ++i)
        folders << QStringLiteral("abcd");
    const QString folder = folders.join(u'/');
    const QString file = makeArchive({{folder + QStringLiteral("/prog1.c"), QByteArray("deep")},
                                      {folder + QStringLiteral("/modi1.c"), QByteArray("deeper")},
                                      {QStringLiteral("blank1.c"), QByteArray("top")}});
    const QString dest = path(QStringLiteral("cand/"));
    EXPECT_FALSE(extract(dest, file));
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(readFile(dest + QStringLiteral("blank1.c")), QByteArray("top"));

    // Read back folder by folder, each opened in the one above.
    int fd = ::open(QFile::encodeName(dest).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < folders.size() && fd >= 0; ++i) {
        const int next = ::openat(fd, "abcd", O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0) << "the folders were not all made";
    for (const auto& [name, data] : {std::pair{"prog1.c", QByteArray("deep")}, std::pair{"modi1.c", QByteArray("deeper")}}) {
        const int f = ::openat(fd, name, O_RDONLY);
        QByteArray read(64, '\0');
        const ssize_t n = f >= 0 ? ::read(f, read.data(), size_t(read.size())) : -1;
        EXPECT_EQ(read.left(qsizetype(std::max<ssize_t>(n, 0))), data) << name;
        if (f >= 0)
            ::close(f);
    }
    ::close(fd);
    EXPECT_TRUE(platform::FolderWalk().removeTree(platform::localPath(dest)).ok());
}

TEST_F(ZipArchiveTest, OverlappingEntriesAreRefusedBeforeAnythingIsWritten)
{
    // 40 entries, each one's data quoting the next one's local header: 4,882
    // bytes that would unpack to 40,029,640 (fixtures/make-fixtures.py).
    const QString dest = path(QStringLiteral("HOLVA/00000000/"));
    ASSERT_TRUE(QDir().mkpath(dest));
    for (const QString& password : {kPassword, QString()}) {
        SCOPED_TRACE(password.toStdString());
        m_dialogs.messages.clear();
        EXPECT_TRUE(extract(dest, fixture("overlapping-entries.zip"), password));
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File header broken")});
        EXPECT_TRUE(QDir(dest).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    }
}

// What an entry spans: its local header, name and extra field as the local
// header gives them, and its stored data as the central record sizes it. It
// must end by the next entry's local header, the last by the central directory.
TEST_F(ZipArchiveTest, EntriesMustEndWhereTheNextBegins)
{
    const QByteArray pad8("\x99\x99\x04\x00wxyz", 8);  // an extra field no reader knows
    struct Case {
        const char* what;
        RawEntry middle;
        bool refused;
        bool sharedOffset = false;
    };
    const Case cases[] = {
        {"entries back to back", {"b.c", "bbbb"}, false},
        {"a descriptor between data and the next header", {"b.c", "bbbb", 0, true}, false},
        {"a longer extra field in the local header", {"b.c", "bbbb", 0, false, pad8, {}}, false},
        {"a longer extra field in the central record", {"b.c", "bbbb", 0, false, {}, pad8 + pad8}, false},
        {"data one byte into the next header", {"b.c", "bbbb", 1}, true},
        {"data the whole next entry long", {"b.c", "bbbb", 30 + 3 + 4}, true},
        {"one byte over, counting the local extra field", {"b.c", "bbbb", 1, false, pad8, {}}, true},
        {"data past a descriptor into the next header", {"b.c", "bbbb", 16 + 1, true}, true},
        {"two records at one local header", {"b.c", "bbbb"}, true, true},
    };
    for (const Case& c : cases) {
        for (const bool last : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (last ? ", last entry" : ""));
            // As the last entry its data run into the central directory.
            std::vector<RawEntry> entries{{"a.c", "aaaa"}, c.middle};
            if (!last)
                entries.push_back({"c.c", "cccc"});
            QByteArray zip = storedZip(entries);
            if (c.sharedOffset) {
                const qsizetype second = zip.indexOf("PK\x01\x02", zip.indexOf("PK\x01\x02") + 4);
                putLe32(zip, second + 42, 0);
            }
            const QString file = path(QStringLiteral("span.zip"));
            writeFile(file, zip);
            const QString dest = path(QStringLiteral("span/"));
            QDir(dest).removeRecursively();
            m_dialogs.messages.clear();
            EXPECT_EQ(extract(dest, file, QString()), c.refused);
            if (c.refused) {
                EXPECT_EQ(boxes(), QStringList{QStringLiteral("Error|File header broken")});
                EXPECT_FALSE(QFileInfo::exists(dest));
            } else {
                EXPECT_TRUE(m_dialogs.messages.empty());
                for (const RawEntry& e : entries)
                    EXPECT_EQ(readFile(dest + QString::fromLatin1(e.name)), e.data) << e.name.constData();
            }
        }
    }
}
