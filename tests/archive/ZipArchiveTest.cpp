#include "archive/ArchiveWriter.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"

#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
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
        fakes::EndProgramGuard guard;
        try {
            module.ExtractArchive(dest, archivePath);
        } catch (const platform::ProgramEnded&) {
            return true;
        }
        return false;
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

    const std::pair<QString, QString> cases[] = {
        {missing, QStringLiteral("Error|Cannot open ") + missing},
        {path(QString()), QStringLiteral("Error|Cannot open ") + path(QString())},
        {notZip, QStringLiteral("Error|") + notZip + QStringLiteral(" is not RAR archive")},
        {damaged, QStringLiteral("Error|") + damaged + QStringLiteral(": archive header broken")},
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
