/*
 * Drives the main menu form over a sample program folder in a temporary directory, with fakes for
 * message boxes, launches and pictures. The fixture builds the folder, the settings and the shared
 * state module; a test then makes a form, loads it and clicks picture buttons found by object
 * name. Start-up has two parts: Form_Load() before the menu shows, and a queued rest that opens
 * the database, starts the helper program and loads the hidden pictures. The end of the program
 * arrives as an exception, so refusals and exits can be checked. Two further tests cover tool
 * detection without a form.
 */
#include "shell/FunctionForm.h"

#include "QuestionDatabase.h"
#include "TarvoBaseStep.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "platform/Cp936.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/PictureButton.h"
#include "platform/ProfileIni.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "shell/ToolDetection.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// gtest finds this through argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in the unnamed namespace below. With it a failed comparison
// prints readable text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}

namespace {

// A window that stands in for a module window the menu opens.
class ModuleWindow : public QWidget {
    Q_OBJECT
public:
    int arranged = 0;
    QStringList pictures;
    // Runs inside showEvent(), so a test can read shared state at the moment the window appears
    // and not only after the click has returned.
    std::function<void()> onShow;
    // Q_INVOKABLE puts these two into the meta-object, so code that holds a plain QWidget pointer
    // can call them by name.
    Q_INVOKABLE void ArrangeList() { ++arranged; }
    Q_INVOKABLE void setPicture(const QString& picture) { pictures.push_back(picture); }

protected:
    void showEvent(QShowEvent*) override
    {
        if (onShow)
            onShow();
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE needs a function that returns void and leaves only this helper, so the calling
    // test runs on after a failed open. WriteOnly truncates, so a shorter text leaves no tail of
    // the old one.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker instead of empty bytes, so that a comparison can
    // tell it from an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The names of the database's indexes, sorted.
QStringList indexNames(platform::Database& db)
{
    QStringList names;
    const auto rows =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    for (const auto& r : rows.value())
        names << r.text(QStringLiteral("name"));
    return names;
}

// The whole registry path serves as the key of one line in Registry.ini. Its value is a folder,
// below which the detection looks for MSDev98/Bin/MSDEV.EXE.
const QString kVcKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir");

// A fresh sample program folder, user settings and fakes for each test.
class FunctionFormTest : public ::testing::Test {
protected:
    // The sample files go in before the configuration is read, and the settings exist before the
    // state module that takes them. Tests may call this again for a new module over changed files;
    // it does not clear what the fakes have recorded.
    void SetUp() override
    {
        m_program = m_dir.filePath(QStringLiteral("Tarvo"));
        const sample::InstallContext ctx{QString(), m_program, m_dir.filePath(QStringLiteral("Quillex"))};
        QDir().mkpath(m_program);
        sample::installTarvoBase(ctx);
        // Start-up ends the program when this file does not exist, so the fixture supplies one.
        // The fake launcher records the start.
        writeFile(file(QStringLiteral("WakeUpExe.exe")), "#!/bin/sh\n");
        m_settings = std::make_unique<platform::UserSettings>(m_dir.filePath(QStringLiteral("Vizur.ini")));
        const auto config = state::tarvoConfig(m_program);
        m_gm = std::make_unique<state::GerneralModule>(config, state::tarvoPaths(m_program, config), m_dialogs,
                                                       *m_settings);
    }

    // A new program folder and user settings within one test.
    void fresh()
    {
        QDir(m_program).removeRecursively();
        QFile::remove(m_dir.filePath(QStringLiteral("Vizur.ini")));
        // m_modules owns the windows while the registry's factories hold plain pointers to them,
        // so both are emptied together. The launcher, the pictures, the queued answers and
        // m_otherInstance carry over, which matters to a test that counts launches after fresh().
        m_modules.clear();
        m_windows = platform::WindowRegistry();
        m_dialogs.messages.clear();
        SetUp();
    }

    QString file(const QString& relative) const { return QDir(m_program).filePath(relative); }

    std::unique_ptr<shell::FunctionForm> makeForm()
    {
        // The form works on the fixture's own objects. Whether another copy runs is a callback
        // that reads m_otherInstance when asked, so a test sets the flag before it loads the form.
        return std::make_unique<shell::FunctionForm>(shell::FunctionFormServices{
            *m_gm, m_launcher, m_pictures, m_windows, [this] { return m_otherInstance; }});
    }

    // Loads the form; false when the start-up ended the program.
    bool load(shell::FunctionForm& form)
    {
        try {
            // Only ProgramEnded is turned into false; another exception still fails the test. The
            // form survives the refusal, so messages and state can be examined afterwards.
            form.Form_Load();
            return true;
        } catch (const platform::ProgramEnded&) {
            return false;
        }
    }

    // Loaded, shown and drawn, so that the database has opened.
    std::unique_ptr<shell::FunctionForm> loadedForm()
    {
        auto form = makeForm();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // failure here is reported and the form is returned all the same.
        EXPECT_TRUE(load(*form));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The opening is queued once the menu is drawn, so the event loop has to run. The wait
        // ends as soon as the connection exists, or after five seconds.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_gm->DbConnection != nullptr; }, 5000));
        return form;
    }

    // Opens the database as the drawn menu does; false when that ended the program.
    bool openDatabase(shell::FunctionForm& form)
    {
        try {
            // Called directly, so that a ProgramEnded thrown on failure reaches this catch and not
            // an event loop in which the test merely waits.
            form.ensureDatabase();
            return true;
        } catch (const platform::ProgramEnded&) {
            return false;
        }
    }

    // The start-up the drawn menu finishes; false when that ended the program.
    bool finishStartUp(shell::FunctionForm& form)
    {
        try {
            form.finishStartUp();
            return true;
        } catch (const platform::ProgramEnded&) {
            return false;
        }
    }

    platform::PictureButton* control(shell::FunctionForm& form, const char* name)
    {
        auto* c = form.findChild<platform::PictureButton*>(QString::fromLatin1(name));
        // The name goes into the failure text because a null result is still handed back to the
        // caller.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    ModuleWindow* registerModule(const QString& name)
    {
        // The widget exists from here on, before the registry asks for it, and m_modules owns it.
        // Tests can therefore check that it stayed hidden even when the menu never loaded it. The
        // factory only hands out this pointer, so a second load would give the same widget.
        auto* created = new ModuleWindow;
        created->setObjectName(name);
        m_modules.emplace_back(created);
        m_windows.registerWindow(name, [created] { return created; });
        return created;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : m_dialogs.messages)
            texts.push_back(m.text);
        return texts;
    }

    // Members are destroyed in reverse order: the module windows go first, then m_gm with the
    // database connection, and the temporary folder last, when the fixture no longer uses the
    // files in it.
    QTemporaryDir m_dir;
    QString m_program;
    fakes::EndProgramGuard m_guard;
    fakes::FakeDialogs m_dialogs;
    fakes::FakeLauncher m_launcher;
    fakes::FakeSkinPictures m_pictures;
    platform::WindowRegistry m_windows;
    std::unique_ptr<platform::UserSettings> m_settings;
    std::unique_ptr<state::GerneralModule> m_gm;
    std::vector<std::unique_ptr<ModuleWindow>> m_modules;
    bool m_otherInstance = false;
};

TEST_F(FunctionFormTest, StartUpOpensTheOnMachineTab)
{
    auto form = loadedForm();
    // The texts are joined into the failure output, so an unexpected message box shows what it
    // said.
    EXPECT_TRUE(m_dialogs.messages.empty()) << messageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_launcher.started.size(), 1u);
    EXPECT_EQ(m_launcher.started[0].program, file(QStringLiteral("WakeUpExe.exe")));
    EXPECT_TRUE(m_launcher.started[0].arguments.isEmpty());
    EXPECT_EQ(m_gm->SubjectCode, QStringLiteral("T"));
    EXPECT_EQ(m_gm->OperMode, 1);
    EXPECT_EQ(m_gm->YearPaperNames[5], QStringLiteral("2010年3月真卷"));
    EXPECT_TRUE(m_gm->DbConnection);
    // The first item is already selected: its own picture, its description and two start buttons
    // show, while an item of another list stays hidden.
    EXPECT_EQ(control(*form, "zonghexunlian")->picture(), QStringLiteral("res\\img\\I1.bmp"));
    EXPECT_EQ(control(*form, "mstp")->picture(), QStringLiteral("res\\img\\描述(综合训练).gif"));
    EXPECT_TRUE(control(*form, "qidongzonghexunlian")->isVisible());
    EXPECT_TRUE(control(*form, "JXZT")->isVisible());
    EXPECT_FALSE(control(*form, "qianghuaxunlian")->isVisible());
    // The page browser is made when a page is first shown.
    EXPECT_EQ(form->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1")), nullptr);
    EXPECT_FALSE(control(*form, "moniruanjian")->isEnabled());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kavrin"));
    EXPECT_FALSE(form->windowIcon().isNull());
    // The outline comes first, then the background.
    ASSERT_GE(m_pictures.loads.size(), 2);
    EXPECT_EQ(m_pictures.loads[0], QStringLiteral("res\\img\\背景.bmp"));
    EXPECT_EQ(m_pictures.loads[1], QStringLiteral("res\\img\\主界面背景2.gif"));
}

TEST_F(FunctionFormTest, WhatTheFirstPictureDoesNotNeedFollowsIt)
{
    // Neither the load nor the show waits for the key derivation, for
    // WakeUpExe.exe or for the pictures of the hidden lists.
    const QString hiddenItem = QStringLiteral("res\\img\\强化训练2-2.bmp");
    auto form = makeForm();
    ASSERT_TRUE(load(*form));
    // No event loop has run since the form was made, so whatever the load only queued cannot have
    // happened yet.
    EXPECT_FALSE(m_gm->DbConnection);
    EXPECT_TRUE(m_launcher.started.empty());
    EXPECT_TRUE(m_pictures.loads.contains(QStringLiteral("res\\img\\I1.bmp")));
    EXPECT_FALSE(m_pictures.loads.contains(hiddenItem));
    form->show();
    // show() by itself must not open the database either; that takes the drawing and the event
    // loop run by the waits below.
    EXPECT_FALSE(m_gm->DbConnection);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_gm->DbConnection != nullptr; }, 5000));
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_EQ(m_launcher.started.size(), 1u);
    // The picture is there although the item is still hidden, so the later part of the start-up
    // fills the hidden lists in advance.
    EXPECT_EQ(control(*form, "qianghuaxunlian")->picture(), hiddenItem);
    EXPECT_FALSE(control(*form, "qianghuaxunlian")->isVisible());
    // Once only.
    const auto opened = m_gm->DbConnection;
    const qsizetype loads = m_pictures.loads.size();
    // Asks for another paint and gives it time, then calls the second part directly. Neither may
    // open, launch or load again.
    form->update();
    QTest::qWait(20);
    form->finishStartUp();
    EXPECT_EQ(m_gm->DbConnection, opened);
    EXPECT_EQ(m_launcher.started.size(), 1u);
    EXPECT_EQ(m_pictures.loads.size(), loads);
}

TEST_F(FunctionFormTest, StartButtonsWaitForTheDatabase)
{
    // A click that comes before the queued open opens the database first.
    ModuleWindow* book = registerModule(QStringLiteral("ErrorTopicForm"));
    auto form = makeForm();
    ASSERT_TRUE(load(*form));
    ASSERT_FALSE(m_gm->DbConnection);
    // mouseClick() delivers straight to the widget, and the form is never shown, so the queued
    // opening has had no chance to run before these clicks. They choose the tab, the item and its
    // start button.
    QTest::mouseClick(control(*form, "bishi"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "cuotiku"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "qdctk"), Qt::LeftButton);
    EXPECT_TRUE(m_gm->DbConnection);
    // The single message is about an empty error book, so the query did run on an open database
    // and nothing failed before it.
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("系统无错题纪录！"));
    EXPECT_FALSE(book->isVisible());
}

TEST_F(FunctionFormTest, BadLevelFileOrMissingDatabase)
{
    // The level file is read before the menu shows; the database after.
    writeFile(file(QStringLiteral("data/GenerLevel.dat")), "broken");
    // Both files are bad here, yet only the level file may be reported, which fixes the order of
    // the two checks.
    QFile::remove(file(QStringLiteral("data/Ziruvad.mdb")));
    {
        // The block destroys this form before fresh() replaces the module and the settings it was
        // built on.
        auto form = makeForm();
        EXPECT_FALSE(load(*form));
    }
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
    EXPECT_TRUE(m_launcher.started.empty());

    fresh();
    QFile::remove(file(QStringLiteral("data/Ziruvad.mdb")));
    auto form = makeForm();
    // With a good level file the load succeeds, and the absent database shows up only when it is
    // opened.
    ASSERT_TRUE(load(*form));
    EXPECT_TRUE(m_dialogs.messages.empty());
    EXPECT_FALSE(openDatabase(*form));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_dialogs.messages[0].text.contains(QStringLiteral("Ziruvad.mdb")));
    EXPECT_FALSE(m_gm->DbConnection);
}

// A question database installed before the lookups had indexes: the error
// book without its key and the written tables without any.
TEST_F(FunctionFormTest, AnOldDatabaseGainsTheLookupIndexesWhenOpenedAndOpensWhenItCannot)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked by another program" : "writable");
        fresh();
        const QString path = file(QStringLiteral("data/Ziruvad.mdb"));
        const QString key = m_gm->config().value(state::tarvo_setting::DatabasePassword);
        // A second connection with the key from the configuration. It ages the database first and,
        // in the locked case, later holds the lock.
        auto old = platform::Database::open(path, key);
        ASSERT_TRUE(old.ok());
        // The error book loses both its indexes, and the two written tables are created without
        // any. The inserted row shows later that opening left the data in place.
        for (const char* sql :
             {"DROP INDEX TWO_C_ERROR_KEY", "DROP INDEX TWO_C_ERROR_POINT",
              "CREATE TABLE TWO_C_XZT (TH INTEGER, XH INTEGER, lx TEXT, TM TEXT, DA TEXT, FZ INTEGER, PX "
              "TEXT, "
              "KS INTEGER, POINT TEXT)",
              "CREATE TABLE DA (TH INTEGER, XH INTEGER, lx TEXT, da TEXT, FZ TEXT, XZT_XH INTEGER)",
              "INSERT INTO TWO_C_ERROR VALUES (3, 1, 5, 'p')"}) {
            ASSERT_TRUE(old.value()->exec(QString::fromLatin1(sql)).ok()) << sql;
        }
        // Confirms the starting point: no index is left, so those found at the end were added by
        // the opening.
        ASSERT_EQ(indexNames(*old.value()), QStringList());

        auto form = makeForm();
        ASSERT_TRUE(load(*form));
        if (locked) {
            // The form opens the database inside the body of the other connection's transaction,
            // so the lock is held for the whole attempt. The indexes cannot be created then, but
            // the opening must still succeed without a message.
            const platform::Status held =
                old.value()->transaction([&](platform::Database&) -> platform::Status {
                    EXPECT_TRUE(openDatabase(*form));
                    return {};
                });
            EXPECT_TRUE(held.ok());
        } else {
            EXPECT_TRUE(openDatabase(*form));
        }
        EXPECT_TRUE(m_dialogs.messages.empty()) << messageTexts().join(u'|').toStdString();
        ASSERT_TRUE(m_gm->DbConnection);
        EXPECT_EQ(state::ErrorBookStore(*m_gm->DbConnection).count().value(), 1);
        // In name order, as indexNames() sorts them. The writable database gains all five; the
        // locked one stays without.
        const QStringList all{QStringLiteral("DA_TH_XH"), QStringLiteral("DA_TH_XZT_XH"),
                              QStringLiteral("TWO_C_ERROR_KEY"), QStringLiteral("TWO_C_ERROR_POINT"),
                              QStringLiteral("TWO_C_XZT_TH_XH")};
        EXPECT_EQ(indexNames(*m_gm->DbConnection), locked ? QStringList() : all);
    }
}

TEST_F(FunctionFormTest, ConfigurationWithoutASecretStopsNamingKeyAndFile)
{
    struct Case {
        const char* name;
        QByteArray conf;
        // The setting that the message has to name.
        QString key;
    };
    // The first file lacks all the secrets and DatabasePassword must be among those named. The
    // second has the archive key with nothing after the equals sign, so an empty value counts as
    // absent. The third lacks just one teacher code.
    const Case cases[] = {
        {"earlier file without the passwords", "[General]\nHolvaRoot=\nToolFileName=MSDEV.EXE\n",
         QStringLiteral("DatabasePassword")},
        {"archive password empty",
         "[General]\nDatabasePassword=plumbo\nArchivePassword=\nTeacherRedoCode=319\nTeacherRedrawCode=694\n",
         QStringLiteral("ArchivePassword")},
        {"a teacher code missing",
         "[General]\nDatabasePassword=plumbo\nArchivePassword=KORBUMPETHAS\nTeacherRedoCode=319\n",
         QStringLiteral("TeacherRedrawCode")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // m_gm was built over the sample file before this overwrite, so the case relies on the
        // secrets being read when the form loads.
        writeFile(file(QStringLiteral("Tarvo.conf")), c.conf);
        auto form = makeForm();
        EXPECT_FALSE(load(*form));
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("拒绝"));
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_TRUE(m_dialogs.messages[0].text.contains(c.key)) << m_dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(m_dialogs.messages[0].text.contains(file(QStringLiteral("Tarvo.conf"))));
        // No picture, launch or connection, so the check comes ahead of all three.
        EXPECT_TRUE(m_pictures.loads.isEmpty());
        EXPECT_TRUE(m_launcher.started.empty());
        EXPECT_FALSE(m_gm->DbConnection);
    }
}

TEST_F(FunctionFormTest, WrongDatabasePasswordOrMissingWakeUpStopsNamingTheFile)
{
    auto wrong = sample::tarvoInstallSettings();
    // Appended at the end, so this entry has to win if the list already sets the key.
    wrong.push_back({state::tarvo_setting::DatabasePassword, QStringLiteral("wrong")});
    state::tarvoConfig(m_program).writeAll(wrong);
    {
        auto form = makeForm();
        // The load succeeds with a wrong password, as it only needs one to be present. The
        // password is tried when the database opens.
        ASSERT_TRUE(load(*form));
        EXPECT_FALSE(openDatabase(*form));
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_TRUE(m_dialogs.messages[0].text.contains(QStringLiteral("Ziruvad.mdb")));
    }
    state::tarvoConfig(m_program).writeAll(sample::tarvoInstallSettings());
    SetUp();  // a fresh module over the repaired configuration
    QFile::remove(file(QStringLiteral("WakeUpExe.exe")));
    // SetUp() keeps the earlier records of the fakes, so they are cleared by hand before the
    // second half counts them.
    m_dialogs.messages.clear();
    m_launcher.started.clear();
    auto form = makeForm();
    ASSERT_TRUE(load(*form));
    // The start-up ends at the absent helper program, and the empty launch list shows that no
    // start was attempted.
    EXPECT_FALSE(finishStartUp(*form));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_TRUE(m_dialogs.messages[0].text.contains(QStringLiteral("WakeUpExe.exe")));
    EXPECT_TRUE(m_launcher.started.empty());
}

TEST_F(FunctionFormTest, SecondInstanceIsRefusedAfterTheLevelFile)
{
    // A tool that would be detected: nothing may be written for the refused copy.
    const QString vc = m_dir.filePath(QStringLiteral("vc"));
    writeFile(vc + QStringLiteral("/MSDev98/Bin/MSDEV.EXE"), "tool");
    writeFile(file(QStringLiteral("Registry.ini")),
              "[Registry]\r\n" + platform::cp936::encode(kVcKey) + "=" + vc.toUtf8() + "\r\n");
    m_otherInstance = true;
    auto form = makeForm();
    EXPECT_FALSE(load(*form));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("程序已运行"));
    EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Information);
    // The first two pictures are loaded and the subject code is set by the time the copy is
    // refused. The database, the helper program and the tool detection come later and must not
    // have run.
    EXPECT_EQ(m_pictures.loads.mid(0, 2),
              (QStringList{QStringLiteral("res\\img\\背景.bmp"), QStringLiteral("res\\img\\主界面背景2.gif")}));
    EXPECT_FALSE(m_gm->DbConnection);
    EXPECT_EQ(m_gm->SubjectCode, QStringLiteral("T"));
    EXPECT_TRUE(m_launcher.started.empty());
    // The registry value and the executable above would make the detection write this file, so its
    // absence shows that the detection was not reached.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ToolPath.ini"))));
}

TEST(ToolDetectionTest, RegistryValueAndExecutable)
{
    struct Case {
        const char* name;
        bool valuePresent;
        bool executablePresent;
        bool written;
    };
    // A path is written only when the registry value and the executable are both there. In the
    // other two cases the old ToolPath.ini must stay as it was.
    const Case cases[] = {
        {"value missing", false, true, false},
        {"executable missing", true, false, false},
        {"executable present, longer old path replaced", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString vc = dir.filePath(QStringLiteral("vs"));
        QDir().mkpath(vc + QStringLiteral("/MSDev98/Bin"));
        if (c.executablePresent)
            writeFile(vc + QStringLiteral("/MSDev98/Bin/MSDEV.EXE"), "tool");
        const QString registryFile = dir.filePath(QStringLiteral("Registry.ini"));
        writeFile(registryFile, c.valuePresent ? "[Registry]\r\n" + kVcKey.toUtf8() + "=" + vc.toUtf8() + "\r\n"
                                               : QByteArray("[Registry]\r\n"));
        // Meant to be longer than the new path: an overwrite that did not truncate would leave the
        // end of this text behind, and the exact comparison would catch it.
        const QByteArray old = "/a/much/longer/path/picked/by/hand/earlier/than/this/one/MSDEV.EXE";
        writeFile(dir.filePath(QStringLiteral("ToolPath.ini")), old);
        const platform::AppPaths paths(dir.path());
        const bool written = shell::detectTool(QStringLiteral("T"), QStringLiteral("MSDEV.EXE"),
                                               platform::RegistryStandIn(registryFile), paths);
        EXPECT_EQ(written, c.written);
        // The expected path has forward slashes throughout, although the lookup spells its tail
        // with backslashes, and no line end follows it.
        const QByteArray expected = c.written ? (vc + QStringLiteral("/MSDev98/Bin/MSDEV.EXE")).toUtf8() : old;
        EXPECT_EQ(readFile(dir.filePath(QStringLiteral("ToolPath.ini"))), expected);
    }
}

TEST(ToolDetectionTest, LookupBySubject)
{
    EXPECT_EQ(shell::toolLookupFor(QStringLiteral("T"), QStringLiteral("MSDEV.EXE"))->tail,
              QStringLiteral("\\MSDev98\\Bin\\MSDEV.EXE"));
    EXPECT_TRUE(shell::toolLookupFor(QStringLiteral("B"), {})->valuePath.endsWith(
        QStringLiteral("Microsoft Visual Basic\\ProductDir")));
    // The executable argument is empty here, so this subject brings its own file name.
    EXPECT_EQ(shell::toolLookupFor(QStringLiteral("P"), {})->tail, QStringLiteral("\\VFP6.EXE"));
    // These codes have no tool to look up. The result is then empty and must be tested before it
    // is dereferenced, as detectTool()'s callers may pass such a subject.
    for (const char* code : {"A", "O", "L", "V"})
        EXPECT_FALSE(shell::toolLookupFor(QString::fromLatin1(code), {})) << code;
}

TEST_F(FunctionFormTest, ResumeTable)
{
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no value
        platform::MsgAnswer answer;
        QString message;
        qint32 topic;
        bool opens;
    };
    const QString none = QStringLiteral("没有找到抽题纪录");
    // The stored text is a subject letter followed by a set number. Under subject T, "T17" offers
    // set 17, and Yes puts 17 into TopicID. "B17" belongs to another subject, and "T0" counts as
    // no record, just like an absent value.
    const Case cases[] = {
        {"another subject's set", "B17", platform::MsgAnswer::Yes, none, 0, false},
        {"set 0", "T0", platform::MsgAnswer::Yes, none, 0, false},
        {"no value", nullptr, platform::MsgAnswer::Yes, none, 0, false},
        {"answered Yes", "T17", platform::MsgAnswer::Yes, QStringLiteral("您将继续做第（17）套"), 17, true},
        {"answered No", "T17", platform::MsgAnswer::No, QStringLiteral("您将继续做第（17）套"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ModuleWindow* practice = registerModule(QStringLiteral("ExerOperSubjectForm"));
        if (c.stored)
            m_settings->saveSetting(QStringLiteral("Startup"), QStringLiteral("OperTopicID"), QString::fromLatin1(c.stored));
        auto form = loadedForm();
        // Both modes start at values the click has to change, so the checks below cannot pass by
        // chance.
        m_gm->ExamMode = 1;
        m_gm->KeepFilesMode = 0;
        m_dialogs.messages.clear();
        // Assigning the whole list drops an answer left from an earlier case. Where no record is
        // found no question is asked, so there the answer goes unused.
        m_dialogs.answers = {c.answer};
        QTest::mouseClick(control(*form, "JXZT"), Qt::LeftButton);
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].text, c.message);
        if (c.message == none) {
            EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("拒绝"));
            EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        } else {
            EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("Kavrin"));
            EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        }
        EXPECT_EQ(m_gm->TopicID, c.topic);
        // The modes change in every case, even where no record is found or the answer is No. Only
        // TopicID and the windows depend on the outcome.
        EXPECT_EQ(m_gm->KeepFilesMode, 3);
        EXPECT_EQ(m_gm->ExamMode, 0);
        EXPECT_EQ(practice->isVisible(), c.opens);
        EXPECT_EQ(form->isVisible(), !c.opens);
    }
}

TEST_F(FunctionFormTest, NotesCheckOverNoteFields)
{
    struct Case {
        const char* name;
        QVariant notes2;
        bool found;
    };
    // A single blank already counts as a note: the check asks whether there is text, not whether
    // it says anything. NULL and empty text both count as none.
    const Case cases[] = {
        {"Null", QVariant(), false},
        {"empty text", QString(), false},
        {"a blank", QStringLiteral(" "), true},
        {"a real note", QStringLiteral("1@@%%循环##%%2026-01-01 09:00&&%%注意边界"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ModuleWindow* notes = registerModule(QStringLiteral("ShowNotesListForm"));
        {
            // The block ends the life of this handle before the form opens the same database.
            auto db = sample::openTarvoQuestionDb(m_program);
            // NOTES1 is empty and NOTES3 is NULL, so NOTES2 alone decides whether a note is found.
            sample::execOrThrow(*db, QStringLiteral("INSERT INTO TWO_C_SJT (TH, NOTES1, NOTES2, NOTES3) VALUES (?, ?, ?, ?)"),
                                {1, QString(), c.notes2.isValid() ? QVariant(c.notes2.toString()) : QVariant(), QVariant()});
        }
        auto form = loadedForm();
        // The first click selects the item, which brings up its start button; the second presses
        // that button.
        QTest::mouseClick(control(*form, "xuexibiji"), Qt::LeftButton);
        QTest::mouseClick(control(*form, "qdxxbj"), Qt::LeftButton);
        EXPECT_EQ(notes->isVisible(), c.found);
        EXPECT_EQ(form->isVisible(), !c.found);
        if (c.found) {
            EXPECT_TRUE(m_dialogs.messages.empty());
        } else {
            ASSERT_EQ(m_dialogs.messages.size(), 1u);
            EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("系统无学习笔记记录！"));
            EXPECT_EQ(m_dialogs.messages[0].caption, QStringLiteral("提示"));
        }
    }
}

TEST_F(FunctionFormTest, ErrorBookCheck)
{
    ModuleWindow* book = registerModule(QStringLiteral("ErrorTopicForm"));
    auto form = loadedForm();
    QTest::mouseClick(control(*form, "bishi"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "cuotiku"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "qdctk"), Qt::LeftButton);
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("系统无错题纪录！"));
    EXPECT_FALSE(book->isVisible());
    EXPECT_TRUE(form->isVisible());

    // Inserted through the form's own connection, after the empty book was reported. The next
    // click has to find the row, so the result of the first check must not be remembered.
    m_gm->DbConnection->exec(QStringLiteral("INSERT INTO TWO_C_ERROR (TH, TY, XH, POINT) VALUES (?, ?, ?, ?)"),
                             {3, 1, 4, QStringLiteral("指针")});
    QTest::mouseClick(control(*form, "qdctk"), Qt::LeftButton);
    // Still the one message from the refused click; the second click adds none.
    EXPECT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_TRUE(book->isVisible());
    // One call in all, so the refused click did not arrange the list either.
    EXPECT_EQ(book->arranged, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FunctionFormTest, ErrorBookOrNotesQueryFailureStopsTheProgram)
{
    struct Case {
        const char* table;
        const char* tab;
        const char* item;
        const char* button;
        const char* window;
    };
    // The notes item is reachable on the tab that is open after start-up, so its case has no tab
    // to click.
    const Case cases[] = {
        {"TWO_C_ERROR", "bishi", "cuotiku", "qdctk", "ErrorTopicForm"},
        {"TWO_C_SJT", nullptr, "xuexibiji", "qdxxbj", "ShowNotesListForm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fresh();
        ModuleWindow* module = registerModule(QString::fromLatin1(c.window));
        auto form = loadedForm();
        // Dropped after start-up, so that the failure comes from the query behind the button. A
        // table that is merely empty would give the ordinary message instead.
        ASSERT_TRUE(m_gm->DbConnection->exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(c.table)).ok());
        if (c.tab)
            QTest::mouseClick(control(*form, c.tab), Qt::LeftButton);
        QTest::mouseClick(control(*form, c.item), Qt::LeftButton);
        // The click is delivered synchronously, so the exception thrown in the button's handler
        // comes out of mouseClick() itself.
        EXPECT_THROW(QTest::mouseClick(control(*form, c.button), Qt::LeftButton), platform::ProgramEnded);
        ASSERT_EQ(m_dialogs.messages.size(), 1u);
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_FALSE(module->isVisible());
    }
}

TEST_F(FunctionFormTest, ButtonsWithoutTheirWindowChangeNothing)
{
    auto form = loadedForm();
    m_gm->ExamMode = 0;
    QTest::mouseClick(control(*form, "monikaoshi"), Qt::LeftButton);
    auto* start = control(*form, "qdmnks");
    // Press and release are sent apart, so that the pressed picture can be seen between them.
    QTest::mousePress(start, Qt::LeftButton);
    EXPECT_EQ(start->picture(), QStringLiteral("res\\img\\启动模拟考试B.bmp"));
    QTest::mouseRelease(start, Qt::LeftButton);
    EXPECT_EQ(start->picture(), QStringLiteral("res\\img\\启动模拟考试A.bmp"));
    // No window named StartTest is registered yet, so the click must leave both the mode and the
    // menu untouched.
    EXPECT_EQ(m_gm->ExamMode, 0);
    EXPECT_TRUE(form->isVisible());

    // With the window there, the same click sets the mode and hides the menu.
    ModuleWindow* entry = registerModule(QStringLiteral("StartTest"));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(m_gm->ExamMode, 1);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FunctionFormTest, CommandsAndPages)
{
    auto form = loadedForm();
    // Help starts on the press, with either button. The left press and release give one launch and
    // the right press a second.
    QTest::mousePress(control(*form, "bangzhu"), Qt::LeftButton);
    QTest::mouseRelease(control(*form, "bangzhu"), Qt::LeftButton);
    QTest::mousePress(control(*form, "bangzhu"), Qt::RightButton);
    ASSERT_EQ(m_launcher.started.size(), 3u);  // WakeUpExe.exe, then help twice
    EXPECT_EQ(m_launcher.started[2].program, file(QStringLiteral("help/lintra_Help.exe")));

    // The web address ships empty: the link does nothing.
    QTest::mouseClick(control(*form, "Label1"), Qt::LeftButton);
    EXPECT_TRUE(m_launcher.urls.isEmpty());

    QTest::mousePress(control(*form, "kaoshixinxi"), Qt::LeftButton);
    // The browser exists only from the first page on, so it is looked up after the press.
    auto* browser = form->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->source().toLocalFile(), file(QStringLiteral("bookweb/a/kaoshidagang.htm")));
    EXPECT_EQ(m_gm->OperMode, 1);

    // The update program is launched and then the menu ends, so the launch is checked after the
    // exception.
    EXPECT_THROW(QTest::mouseClick(control(*form, "RJGX"), Qt::LeftButton), platform::ProgramEnded);
    EXPECT_EQ(m_launcher.started.back().program, file(QStringLiteral("升级程序.exe")));
}

TEST_F(FunctionFormTest, WindowCommands)
{
    auto form = loadedForm();
    auto* minimise = control(*form, "zuixiaohua");
    auto* close = control(*form, "guanbi");
    EXPECT_EQ(minimise->picture(), QStringLiteral("res\\img\\OO2.bmp"));
    EXPECT_EQ(close->picture(), QStringLiteral("res\\img\\PP2.bmp"));
    QTest::mousePress(minimise, Qt::LeftButton);
    EXPECT_EQ(minimise->picture(), QStringLiteral("res\\img\\OO1.bmp"));
    QTest::mouseRelease(minimise, Qt::LeftButton);
    EXPECT_EQ(minimise->picture(), QStringLiteral("res\\img\\OO2.bmp"));
    // Minimised by the press and release together, with the picture already back to its normal
    // state.
    EXPECT_TRUE(form->isMinimized());

    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_EQ(close->picture(), QStringLiteral("res\\img\\PP1.bmp"));
    // The press only changes the picture; the release ends the program, without asking first.
    EXPECT_THROW(QTest::mouseRelease(close, Qt::LeftButton), platform::ProgramEnded);
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(FunctionFormTest, WebLinkOpensTheConfiguredAddress)
{
    QByteArray conf = readFile(file(QStringLiteral("Tarvo.conf")));
    // The key ships with nothing after the equals sign. Without this line in the file the replace
    // below would change nothing, and the test would fail for an unclear reason.
    ASSERT_TRUE(conf.contains("WebAddress="));
    conf.replace("WebAddress=", "WebAddress=https://example.com/kavrin");
    // Written after SetUp() built the module and before the form is made, so the address has to be
    // read from the file after that.
    writeFile(file(QStringLiteral("Tarvo.conf")), conf);
    auto form = loadedForm();
    QTest::mouseClick(control(*form, "Label1"), Qt::LeftButton);
    EXPECT_EQ(m_launcher.urls, QStringList{QStringLiteral("https://example.com/kavrin")});
}

// Left press on the bare background drags the menu; the right button does not.
TEST_F(FunctionFormTest, DraggedByTheBackgroundWithTheLeftButton)
{
    auto form = loadedForm();
    const QPoint start = form->pos();
    const QPoint grab(400, 140);  // between the tabs and the description
    // A child at this point would take a real press, and the point would no longer stand for the
    // bare background.
    ASSERT_EQ(form->childAt(grab), nullptr);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        // The local position stays at the grab point while only the global one moves, so the drag
        // has to be worked out from global positions. The held buttons are passed separately,
        // because a move carries no button of its own.
        QMouseEvent e(type, QPointF(grab), QPointF(global), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &e);
    };
    const QPoint down = form->mapToGlobal(grab);
    send(QEvent::MouseButtonPress, down, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, down + QPoint(30, 20), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, down + QPoint(30, 20), Qt::RightButton, Qt::NoButton);
    // The right button goes first, so both halves can be measured from the same start position.
    EXPECT_EQ(form->pos(), start);

    send(QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, down + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, down + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->pos(), start + QPoint(30, 20));
}

// Choosing a page again, or coming back to the area, shows it afresh from its top.
TEST_F(FunctionFormTest, ExamPagesLoadAgainWhenChosenAgain)
{
    QByteArray page = "<html><body>";
    // Enough paragraphs to make the page taller than the browser; the check on the scroll maximum
    // confirms it, as a page without a scroll range would always stand at 0.
    for (int i = 0; i < 200; ++i)
        page += "<p>line " + QByteArray::number(i) + "</p>";
    writeFile(file(QStringLiteral("bookweb/a/kaoshidagang.htm")), page + "</body></html>");
    auto form = loadedForm();
    QTest::mousePress(control(*form, "kaoshixinxi"), Qt::LeftButton);
    auto* browser = form->findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(browser, nullptr);
    ASSERT_GT(browser->verticalScrollBar()->maximum(), 0);

    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    // The page is already showing, at its end. Choosing its item again has to bring it back to the
    // top.
    QTest::mouseClick(control(*form, "ksdg2"), Qt::LeftButton);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);

    // A page changed meanwhile is read again.
    writeFile(file(QStringLiteral("bookweb/a/kaoshidagang.htm")), "<html><body><p>new outline</p></body></html>");
    // Leaves the area and comes back, which must read the file from disk again. The same browser
    // is used throughout, so the pointer stays valid.
    QTest::mousePress(control(*form, "shipinzhuanqu"), Qt::LeftButton);
    QTest::mousePress(control(*form, "kaoshixinxi"), Qt::LeftButton);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("new outline")));
}

// The menu is hidden, not reset, while a module runs.
TEST_F(FunctionFormTest, ModuleReturnsToTheMenuAsItLeftIt)
{
    ModuleWindow* replay = registerModule(QStringLiteral("ResultRecordForm"));
    auto form = loadedForm();
    QTest::mouseClick(control(*form, "bishi"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "datizaixian"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "qddtzx"), Qt::LeftButton);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_FALSE(form->isVisible());

    replay->hide();
    form->show();
    EXPECT_EQ(form->menu().tab(), shell::MenuTab::Written);
    EXPECT_EQ(form->menu().selectedItem(), QStringLiteral("datizaixian"));
    EXPECT_EQ(control(*form, "datizaixian")->picture(), QStringLiteral("res\\img\\dati1.bmp"));
    EXPECT_TRUE(control(*form, "qddtzx")->isVisible());
    // The button of the open tab is disabled, so the written tab is still the current one.
    EXPECT_FALSE(control(*form, "bishi")->isEnabled());
    EXPECT_EQ(m_gm->OperMode, 0);
}

TEST_F(FunctionFormTest, PastPaperPickerOpensWithOperModeZeroOverTheMenu)
{
    ModuleWindow* picker = registerModule(QStringLiteral("YearFindTopicForm"));
    // A value that neither mode uses, so a picker that never showed could not pass as one that saw
    // 0.
    qint32 seen = -1;
    picker->onShow = [&] { seen = m_gm->OperMode; };
    auto form = loadedForm();
    QTest::mouseClick(control(*form, "bishi"), Qt::LeftButton);
    QTest::mouseClick(control(*form, "LNZT"), Qt::LeftButton);
    m_gm->OperMode = 1;  // as the on-machine side may leave it
    QTest::mouseClick(control(*form, "QDLNZT"), Qt::LeftButton);
    EXPECT_TRUE(picker->isVisible());
    // Read inside the picker's showEvent(), so the mode must be 0 before the picker appears;
    // setting it after the show would be too late.
    EXPECT_EQ(seen, 0);
    // The menu stays visible behind the picker, unlike with the modules that replace it.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FunctionFormTest, GuideVideoButtonsBySubject)
{
    struct Case {
        const char* subject;
        const char* item;
        const char* button;
        QStringList pictures;  // given to the window after its load
        qint16 kind;
    };
    const QString vf = QStringLiteral("res\\img\\VF软件说明.gif");
    // For jkwq2 subject T passes no picture, while the other four each pass their own. For rjsm2
    // both T and B pass the same one. The kind depends on the item alone: 1 for jkwq2 and 2 for
    // rjsm2.
    const Case cases[] = {
        {"T", "jkwq2", "qdjkwq2", {}, 1},
        {"B", "jkwq2", "qdjkwq2", {QStringLiteral("res\\img\\vb机考误区.bmp")}, 1},
        {"C", "jkwq2", "qdjkwq2", {QStringLiteral("res\\img\\vC机考误区.gif")}, 1},
        {"V", "jkwq2", "qdjkwq2", {QStringLiteral("res\\img\\vc机考误区.gif")}, 1},
        {"P", "jkwq2", "qdjkwq2", {QStringLiteral("res\\img\\vf机考误区.gif")}, 1},
        {"T", "rjsm2", "qdrjsm2", {vf}, 2},
        {"B", "rjsm2", "qdrjsm2", {vf}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " " + c.button);
        fresh();
        auto* guide = new ModuleWindow;
        m_modules.emplace_back(guide);
        qint16 kindAtLoad = -1;
        // Registered by hand instead of through registerModule(), so that the factory can note the
        // kind at the moment of the load. The window may depend on it while loading, so it has to
        // be set before that.
        m_windows.registerWindow(QStringLiteral("ShowJKWQ"), [&, guide] {
            kindAtLoad = m_gm->GuideVideoKind;
            return guide;
        });
        auto form = loadedForm();
        // Set after the load, because start-up itself sets the subject to T from the sample
        // folder.
        m_gm->SubjectCode = QString::fromLatin1(c.subject);
        QTest::mousePress(control(*form, "shipinzhuanqu"), Qt::LeftButton);
        QTest::mouseClick(control(*form, c.item), Qt::LeftButton);
        QTest::mouseClick(control(*form, c.button), Qt::LeftButton);
        EXPECT_EQ(kindAtLoad, c.kind);
        EXPECT_EQ(guide->pictures, c.pictures);
        EXPECT_TRUE(guide->isVisible());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(m_gm->GuideVideoKind, c.kind);
    }
}

TEST_F(FunctionFormTest, DamagedPenCountEndsAtTheWrittenTab)
{
    auto form = loadedForm();
    // Damaged only after start-up, so the failure belongs to the click on the written tab, which
    // reads this file.
    writeFile(file(QStringLiteral("data/GenerCodePen.dat")), "damaged");
    EXPECT_THROW(QTest::mouseClick(control(*form, "bishi"), Qt::LeftButton), platform::ProgramEnded);
    EXPECT_EQ(m_dialogs.messages.back().text, QStringLiteral("加密文件数据出错，请重新安装！"));
    // The mode and the visible item are still those of the on-machine tab, so the program ended
    // before the switch changed either.
    EXPECT_EQ(m_gm->OperMode, 1);
    EXPECT_TRUE(control(*form, "zonghexunlian")->isVisible());
}

}  // namespace

#include "FunctionFormTest.moc"
