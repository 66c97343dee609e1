/*
 * Checks how the settings module gets from the installed files to a subject, a paper count and an
 * open database. Each case works on its own SimulatorFixture, damages or replaces a file or a
 * setting where needed, calls the module and then looks at its fields and at the messages kept by
 * the fake dialogs. Failures come in two kinds: LoadSubjectFile and OpenDatabase show one message
 * and end the program, which fx.ends observes, while ReadPaperCount gives back no value and stays
 * silent. In normal use the subject is loaded first and the database opened after it.
 */
#include "SimulatorFixture.h"

#include "fakes/SpecialFiles.h"
#include "simulator/SubjectProfile.h"

#include <functional>

using simulator::quillex_setting::DatabasePassword;

namespace {

// Expects exactly one message, so a fault reported twice fails as well. The ASSERT guards the
// indexing below, but it leaves only this helper; the calling test carries on.
void expectDataFileMessage(const fakes::FakeDialogs& dialogs)
{
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("拒绝"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::Ok);
}

}  // namespace

TEST(GerneralModule, LoadSubjectFileSetsTheSubjectFromItsProfile)
{
    // The code in the file decides everything else: title, tool name and ticket come with it. XX
    // shares its tool name with CC but has its own title and ticket, so a mix-up of the two would
    // show.
    const struct {
        const char* code;
        const char16_t* title;
        const char16_t* ide;
        const char* ticket;
    } cases[] = {
        {"CC", u"Quillex", u"Visual C++ 6.0", "2458372946182573"},
        {"VF", u"二级 Visual FoxPro", u"Visual FoxPro 6.0", "2785194637258419"},
        {"XX", u"三级信息管理技术", u"Visual C++ 6.0", "3476281593746258"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SimulatorFixture fx;
        fx.writeSubject(c.code);
        fx.module->LoadSubjectFile();
        EXPECT_TRUE(fx.dialogs.messages.empty());
        EXPECT_EQ(fx.module->SubjectCode, QString::fromLatin1(c.code));
        EXPECT_EQ(fx.module->SubjectTitle, QString::fromUtf16(c.title));
        EXPECT_EQ(fx.module->IdeName, QString::fromUtf16(c.ide));
        EXPECT_EQ(fx.module->TicketNumber, QString::fromLatin1(c.ticket));
        // Addresses are compared, not contents: profile() must refer to the table entry itself and
        // not to a copy.
        EXPECT_EQ(&fx.module->profile(), simulator::findSubjectProfile(QString::fromLatin1(c.code)));
        // Nothing else moves from its starting value.
        EXPECT_EQ(fx.module->OperMode, 0);
        EXPECT_EQ(fx.module->PaperNumber, 0);
        EXPECT_EQ(fx.module->GradeLogWritten, 0);
        // Loading the subject must not open the database; that is left to OpenDatabase.
        EXPECT_FALSE(fx.module->DbConnection);
    }
}

TEST(GerneralModule, TheTicketNumberIsAnInstallationSetting)
{
    SimulatorFixture fx;
    // The key ends in the subject code, so this value applies to CC, the subject of the fixture's
    // installation.
    fx.setSetting(QStringLiteral("TicketNumberCC"), QStringLiteral("1111222233334444"));
    fx.makeModule();
    fx.module->LoadSubjectFile();
    EXPECT_EQ(fx.module->TicketNumber, QStringLiteral("1111222233334444"));
}

TEST(GerneralModule, ABadSubjectFileEndsTheProgramAfterTheMessage)
{
    // No value stands for a file that is absent, an empty array for one that is present with zero
    // bytes. The wrong marker replaces only the first byte, so length and contents behind it stay
    // valid and the marker alone is at fault.
    const struct {
        const char* name;
        std::optional<QByteArray> file;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"lower-case code", simulator::subjectfile::makeSubjectFile("12", "cc")},
        {"wrong marker", "X" + simulator::subjectfile::makeSubjectFile("12", "CC").mid(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorFixture fx;
        // The fixture installs a good subject file, which has to go first or the missing case
        // would load it.
        QFile::remove(fx.file(QStringLiteral("Resour/QyvCountHand.Qyv")));
        if (c.file)
            fx.write(QStringLiteral("Resour/QyvCountHand.Qyv"), *c.file);
        EXPECT_TRUE(fx.ends([&] { fx.module->LoadSubjectFile(); }));
        expectDataFileMessage(fx.dialogs);
        // A refused file must leave no subject behind, not even a partly set one.
        EXPECT_TRUE(fx.module->SubjectCode.isEmpty());
    }
}

TEST(GerneralModule, ReadPaperCountChecksTheNamedFileAndLeavesTheMessageToItsCaller)
{
    SimulatorFixture fx;
    // Names are matched without regard to case, as on Windows.
    QFile::remove(fx.file(QStringLiteral("Resour/QyvCountTrain.Qyv")));
    fx.write(QStringLiteral("Resour/qyvcounttrain.QYV"), simulator::subjectfile::makeSubjectFile("40", "CC"));
    // The file on disk is named qyvcounttrain.QYV while the lookup asks for the regular spelling,
    // so 40 can only come back if case is ignored.
    EXPECT_EQ(fx.module->ReadPaperCount(simulator::subjectfile::trainFilePath()), 40);
    // A wrong check passes the start-up but not the count.
    fx.write(QStringLiteral("Resour/QyvCountHand.Qyv"), QByteArray(simulator::subjectfile::kHeadMarker)
                                                            + "40QZCC1"
                                                            + simulator::subjectfile::kTailMarker);
    // The same file is read twice with different strictness: LoadSubjectFile accepts it and takes
    // CC from it, then ReadPaperCount refuses it.
    fx.module->LoadSubjectFile();
    EXPECT_EQ(fx.module->SubjectCode, QStringLiteral("CC"));
    EXPECT_FALSE(fx.module->ReadPaperCount(simulator::subjectfile::handFilePath()).has_value());
    EXPECT_FALSE(fx.module->ReadPaperCount(QStringLiteral("Resour\\none.Qyv")).has_value());
    // Two refusals and still no message: the caller of ReadPaperCount decides whether to call
    // showDataFileError.
    EXPECT_TRUE(fx.dialogs.messages.empty());
    fx.module->showDataFileError();
    expectDataFileMessage(fx.dialogs);
}

// A named pipe, a link to an endless device or an otherwise good file above
// the cap where a subject file or the configuration should be reads at once
// as a damaged or missing file, with that file's message.
TEST(GerneralModule, SpecialFilesReadAsDamagedOrMissing)
{
    namespace subjectfile = simulator::subjectfile;
    // One kind of file and the code that reads it: where the file lies, the largest size accepted,
    // contents that would be valid, and a check that the reader turns the special file down.
    struct Reader {
        const char* name;
        QString relative;
        qint64 cap;
        // Takes the fixture because the valid configuration is the installed one, whereas the
        // subject files are made from scratch.
        std::function<QByteArray(const SimulatorFixture&)> good;
        std::function<void(SimulatorFixture&)> refuses;
    };
    const Reader readers[] = {
        {"subject file", QStringLiteral("Resour/QyvCountHand.Qyv"), platform::filecap::kDataFile,
         [](const SimulatorFixture&) { return subjectfile::makeSubjectFile("12", "CC"); },
         [](SimulatorFixture& fx) {
             EXPECT_TRUE(fx.ends([&] { fx.module->LoadSubjectFile(); }));
             expectDataFileMessage(fx.dialogs);
         }},
        {"written-paper count", QStringLiteral("Resour/QyvCountTrain.Qyv"), platform::filecap::kDataFile,
         [](const SimulatorFixture&) { return subjectfile::makeSubjectFile("40", "CC"); },
         [](SimulatorFixture& fx) {
             EXPECT_FALSE(fx.module->ReadPaperCount(subjectfile::trainFilePath()).has_value());
         }},
        {"configuration", QStringLiteral("Quillex.conf"), platform::filecap::kSettings,
         [](const SimulatorFixture& fx) {
             QFile f(fx.file(QStringLiteral("Quillex.conf")));
             // A file that cannot be opened gives empty contents, which the ASSERT in the loop
             // below catches before they are used.
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         },
         [](SimulatorFixture& fx) {
             // The module was built while the configuration was still whole, so this passes only
             // if the setting is looked up when OpenDatabase needs it. A refused file counts as
             // one without settings, hence the message about a missing DatabasePassword.
             EXPECT_TRUE(fx.ends([&] { fx.module->OpenDatabase(); }));
             ASSERT_EQ(fx.dialogs.messages.size(), 1u);
             EXPECT_EQ(fx.dialogs.messages[0].text,
                       QStringLiteral("配置文件“%1”中缺少设置 DatabasePassword，请重新安装！")
                           .arg(fx.file(QStringLiteral("Quillex.conf"))));
             EXPECT_FALSE(fx.module->DbConnection);
         }},
    };
    // Each reader meets each kind of special file, on a fresh installation every time, so nothing
    // left by one case can affect the next.
    for (const Reader& r : readers) {
        for (const auto& c : fakes::specialFileCases()) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            SimulatorFixture fx;
            // Has to be read before the special file takes its place, since for the configuration
            // the contents come from that very path.
            const QByteArray good = r.good(fx);
            // With empty contents a refusal would prove nothing: the file would be bad for that
            // reason alone.
            ASSERT_FALSE(good.isEmpty());
            // The check is passed as a callback so that it runs while the special file is in
            // place.
            fakes::readSpecialFile(fx.file(r.relative), c.kind, r.cap, good, [&] { r.refuses(fx); });
        }
    }
}

TEST(GerneralModule, OpenDatabaseWithTheShippedPassword)
{
    SimulatorFixture fx;
    fx.module->LoadSubjectFile();
    fx.module->OpenDatabase();
    ASSERT_TRUE(fx.module->DbConnection);
    // The on-machine table with the fields the test, grading and evaluation read.
    auto rows = fx.module->DbConnection->query(QStringLiteral(
        "SELECT Copy_ID, One_questions, Two_questions, Three_questions, One_Analysis, Two_Analysis, "
        "Three_Analysis, One_Answer, Two_Answer, Three_Answer, One_Value, Two_Value, Three_Value "
        "FROM CC_Handle"));
    // SQLite rejects a query that names an unknown column even when the table has no rows, so
    // success here proves that all the fields exist.
    ASSERT_TRUE(rows) << rows.error().message.toStdString();
    EXPECT_TRUE(rows->empty());
    // After reset both the connection and the subject are gone, so they have to be loaded and
    // opened again before further use.
    fx.module->reset();
    EXPECT_FALSE(fx.module->DbConnection);
    EXPECT_TRUE(fx.module->SubjectCode.isEmpty());
}

// A database installed before the written tables had indexes gains them when
// opened; one that cannot take them (here locked by another program) opens all the same.
TEST(GerneralModule, AnOldDatabaseGainsTheLookupIndexesWhenOpened)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked by another program" : "writable");
        SimulatorFixture fx;
        fx.module->LoadSubjectFile();
        // A second connection to the same file. It first prepares the old state and in the locked
        // case then plays the other program.
        auto old = platform::Database::open(fx.file(QStringLiteral("Resour/VORN.QYV")),
                                            sample::quillexDatabasePassword());
        ASSERT_TRUE(old.ok());
        // The tables are created without indexes, as in an old installation. The single row in
        // group 2 is there for the last query to find.
        for (const char* sql :
             {"CREATE TABLE CC_Choose (GroupID INTEGER, TiID INTEGER, Question_Name TEXT, "
              "Answers TEXT, Mark_Value TEXT, Analysis TEXT)",
              "CREATE TABLE CC_blanks (GroupID INTEGER, TiID INTEGER, Question_Name TEXT, "
              "Answers TEXT, Mark_Value TEXT, Empty_Number TEXT, Space_ID TEXT, Analysis TEXT)",
              "INSERT INTO CC_Choose (GroupID, TiID, Answers) VALUES (2, 1, 'A')"}) {
            ASSERT_TRUE(old.value()->exec(QString::fromLatin1(sql)).ok()) << sql;
        }
        if (locked) {
            // OpenDatabase is called inside the other connection's transaction, so its attempt to
            // add the indexes runs into the lock. Calling it after the transaction would test the
            // writable case twice.
            const platform::Status held =
                old.value()->transaction([&](platform::Database&) -> platform::Status {
                    fx.module->OpenDatabase();
                    return {};
                });
            EXPECT_TRUE(held.ok());
        } else {
            fx.module->OpenDatabase();
        }
        // Indexes that could not be added only cost speed, so the user must not be told and the
        // program must not end.
        EXPECT_TRUE(fx.dialogs.messages.empty());
        ASSERT_TRUE(fx.module->DbConnection);
        const auto rows = fx.module->DbConnection->query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        QStringList names;
        for (const auto& r : rows.value())
            names << r.text(QStringLiteral("name"));
        // SQLite sorts text by byte value by default, so the capital C of Choose comes before the
        // small b of blanks.
        const QStringList made{QStringLiteral("CC_Choose_GroupID_TiID"),
                               QStringLiteral("CC_blanks_GroupID_TiID")};
        EXPECT_EQ(names, locked ? QStringList() : made);
        // The data has to be readable in both cases, with the index and without it.
        const auto row = fx.module->DbConnection->query(
            QStringLiteral("SELECT Answers FROM CC_Choose WHERE GroupID = ?"), {2});
        ASSERT_TRUE(row.ok());
        EXPECT_EQ(row->size(), 1u);
    }
}

TEST(GerneralModule, AMissingOrEmptyPasswordNamesKeyAndFileAndEnds)
{
    // A key that is absent and one with an empty value must be treated alike, with the same
    // message and the same end.
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "missing" : "empty");
        SimulatorFixture fx;
        if (remove)
            fx.removeSetting(DatabasePassword);
        else
            fx.setSetting(DatabasePassword, QString());
        fx.makeModule();
        EXPECT_TRUE(fx.ends([&] { fx.module->OpenDatabase(); }));
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        // Key and full file path must both appear, so that the user can tell which entry to
        // restore and where.
        EXPECT_TRUE(fx.dialogs.messages[0].text.contains(QStringLiteral("DatabasePassword")));
        EXPECT_TRUE(fx.dialogs.messages[0].text.contains(fx.file(QStringLiteral("Quillex.conf"))));
        EXPECT_FALSE(fx.module->DbConnection);
    }
    // The installation writes both passwords.
    SimulatorFixture fx;
    // A setting that is present is handed back without any message; the message and the end belong
    // to the failing case alone.
    EXPECT_EQ(fx.module->requiredSetting(simulator::quillex_setting::ArchivePassword),
              QStringLiteral("H58T31W94E62LB"));
    EXPECT_TRUE(fx.dialogs.messages.empty());
}

TEST(GerneralModule, ADatabaseThatWillNotOpenIsNamedAndEnds)
{
    // SQLite by default creates a database file that does not exist, so the missing-file case also
    // makes sure that opening fails instead of going on with a new, empty database.
    for (const bool wrongPassword : {true, false}) {
        SCOPED_TRACE(wrongPassword ? "wrong password" : "missing file");
        SimulatorFixture fx;
        if (wrongPassword)
            fx.setSetting(DatabasePassword, QStringLiteral("Z!7k#Pq2%Lm9*Rx4&x"));
        else
            QFile::remove(fx.file(QStringLiteral("Resour/VORN.QYV")));
        fx.makeModule();
        EXPECT_TRUE(fx.ends([&] { fx.module->OpenDatabase(); }));
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        // The message names the database by its path inside the installation, with a backslash, on
        // every platform.
        EXPECT_TRUE(fx.dialogs.messages[0].text.contains(QStringLiteral("Resour\\VORN.QYV")));
        // The password that was tried must not reach the screen. The fragment is the start of the
        // wrong password set above, so this check has force only in that case.
        EXPECT_FALSE(fx.dialogs.messages[0].text.contains(QStringLiteral("Z!7k")));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("VORN模拟考试软件"));
        EXPECT_FALSE(fx.module->DbConnection);
    }
}
