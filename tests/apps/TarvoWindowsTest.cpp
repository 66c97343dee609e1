// The main menu over Tarvo's real window registrations and a staged sample
// program folder: every start button whose window is registered opens that
// window or shows the message of its check.
#include "TarvoWindows.h"

#include "SampleInstall.h"
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/TarvoSecrets.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeMoviePlayer.h"
#include "media/MediaWindow.h"
#include "onmachine/GradingEntryPoints.h"
#include "onmachine/SetPreparation.h"
#include "onmachine/TestModule.h"
#include "platform/FolderGuard.h"
#include "platform/Clock.h"
#include "platform/PictureButton.h"
#include "platform/RandomSource.h"
#include "platform/RegistryNavigator.h"
#include "platform/SkinPictures.h"
#include "platform/UserSettings.h"
#include "platform/WindowRegistry.h"
#include "shell/FunctionForm.h"
#include "shell/MainMenuModel.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"
#include "written/choicefrm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using shell::MainMenuModel;
using shell::MenuList;

// The window each start button opens, and whether it opens modal.
struct ButtonTarget {
    // Object name of the PictureButton, as findChild looks it up; names are case sensitive, so
    // upper and lower case must stay as written.
    const char* button;
    // Registry name of the window. It need not be unique: qdjkwq2 and qdrjsm2 both open ShowJKWQ.
    const char* window;
    // When true, the click does not return until the window closes, so the test has to close it
    // from a timer.
    bool modal;
};
// TearDown also goes through this table to unload windows, so a row added here is cleaned up as
// well as tested. A window opened by a test but not listed here, such as choicefrm, has to be
// unloaded by that test.
constexpr ButtonTarget kTargets[] = {
    {"qidongzonghexunlian", "examfrm2", true},
    {"JXZT", "ExerOperSubjectForm", false},
    {"qdmnks", "StartTest", false},
    {"qdxxbj", "ShowNotesListForm", false},
    {"qdqhxl", "FindTopicForm", true},
    {"qdctk", "ErrorTopicForm", false},
    {"qddtzx", "ResultRecordForm", false},
    {"QDLNZT", "YearFindTopicForm", false},
    {"QDGGJCZS", "PublicForm", false},
    {"qdspcj2", "ShowSPZQ", false},
    {"qdjkwq2", "ShowJKWQ", false},
    {"qdrjsm2", "ShowJKWQ", false},
    {"QDJCCZSC", "VideoForm", false},
};

// A staged sample program folder (without its movies) and Tarvo's services over it.
class TarvoWindowsTest : public ::testing::Test {
protected:
    // Runs once for the suite. The staged folder is shared, so what a test changes in it is still
    // there for the next one, while the services over it are built anew in SetUp.
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder is made here and removed in TearDownTestSuite, not at
        // static initialisation and program exit.
        s_dir = new QTemporaryDir;
        const sample::InstallContext ctx{QStringLiteral(KAVRIN_CONTENT_DIR),
                                         s_dir->filePath(QStringLiteral("Tarvo")),
                                         s_dir->filePath(QStringLiteral("Quillex"))};
        QDir().mkpath(ctx.tarvoDir);
        QDir().mkpath(ctx.quillexDir);
        for (const auto& step : sample::installSteps()) {
            const std::string name = step.name;
            // Steps are chosen by name: whichever has "movies" in it is skipped. The tests play
            // through FakeMoviePlayers and look only at its log.
            if (name.find("movies") == std::string::npos)
                step.run(ctx);
        }
    }
    static void TearDownTestSuite() { delete s_dir; }

    void SetUp() override
    {
        // Has to be the same folder name that SetUpTestSuite staged.
        const QString prog = s_dir->filePath(QStringLiteral("Tarvo"));
        // Written before the config below is made from the same folder, so that HolvaRoot names
        // this test's own m_home. Each test has another m_home, which is why the settings are
        // written every time and not once for the suite.
        state::tarvoConfig(prog).writeAll(fakes::tarvoSecrets({{state::tarvo_setting::HolvaRoot, m_home.path()}}));
        const auto config = state::tarvoConfig(prog);
        m_paths = std::make_unique<platform::AppPaths>(state::tarvoPaths(prog, config));
        m_gm = std::make_unique<state::GerneralModule>(config, *m_paths, m_dialogs, m_settings);
        // The lambda looks at m_paths when a picture is asked for, not now. m_paths is declared
        // before m_pictures and so is destroyed after it.
        m_pictures = std::make_unique<platform::FileSkinPictures>(
            [this](const QString& p) { return m_paths->path(p); }, m_dialogs);
        m_folderWalk = std::make_unique<platform::FolderWalk>(platform::programFolderWalk(*m_paths));
        // The mode is read from m_gm through the callback, so a later change of KeepFilesMode is
        // seen without building the module again.
        m_testModule = std::make_unique<onmachine::TestModule>(
            m_dialogs, [this] { return int(m_gm->KeepFilesMode); }, *m_folderWalk);
        m_compress = std::make_unique<archive::CompressModule>(
            onmachine::TarvoCompressSettings(*m_gm, m_backend, *m_folderWalk));
        m_libraries = std::make_unique<onmachine::LibraryEntryPoints>(*m_paths);
        // The fixture deletes the menu itself in TearDown; m_menu is a QPointer, which turns null
        // if the form is destroyed earlier.
        m_menu = new shell::FunctionForm({*m_gm, m_launcher, *m_pictures, m_registry, [] { return false; }});
        QPointer<shell::FunctionForm> menu = m_menu;
        // The factory hands out the menu that already exists and makes none. It captures a
        // QPointer, so after the menu is deleted it gives null and not a dangling pointer.
        m_registry.registerWindow(QStringLiteral("FunctionForm"), [menu] { return menu.data(); });
        // The result is dropped: the call is there to have the registry take up the menu through
        // the factory just registered, before the other windows are registered.
        m_registry.window(QStringLiteral("FunctionForm"));
        apps::registerTarvoWindows({*m_gm, *m_paths, m_dialogs, m_launcher, *m_pictures, m_registry,
                                    m_navigator, m_clock, m_random, *m_testModule, *m_compress, *m_libraries,
                                    m_players});
        // Called by hand and before show, once the registrations are in place.
        m_menu->Form_Load();
        m_menu->show();
    }

    // The windows have to go while the services they were given still exist: those are members,
    // destroyed only after TearDown. The flush carries out pending deletions before the menu is
    // deleted.
    void TearDown() override
    {
        for (const auto& t : kTargets)
            m_registry.unload(QString::fromLatin1(t.window));
        flush();
        delete m_menu.data();
    }

    // Outside an event loop processEvents does not carry out deleteLater, so the DeferredDelete
    // events are sent explicitly. Destroying one window may post more events or deletions, hence
    // several rounds.
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Null when the menu has no such button. press and click pass the result on unchecked, so they
    // need a name that exists.
    platform::PictureButton* control(const QString& name) const
    {
        return m_menu->findChild<platform::PictureButton*>(name);
    }
    void press(const QString& name)
    {
        QTest::mousePress(control(name), Qt::LeftButton);
        QTest::mouseRelease(control(name), Qt::LeftButton);
    }
    void click(const QString& name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // Selects the item that shows the button, from wherever the menu stands.
    void reach(const QString& button)
    {
        // Takes the first item, in this order of lists, whose buttons contain the name. Starting
        // from the top buttons each time makes the result independent of the item selected before.
        for (MenuList list : {MenuList::OnMachine, MenuList::Written, MenuList::Video}) {
            for (const auto& item : MainMenuModel::items(list)) {
                if (!item.buttons.contains(button))
                    continue;
                // The video list is one press away; the other two share moniruanjian and are then
                // told apart by shangji or bishi.
                if (list == MenuList::Video) {
                    press(QStringLiteral("shipinzhuanqu"));
                } else {
                    press(QStringLiteral("moniruanjian"));
                    click(list == MenuList::OnMachine ? QStringLiteral("shangji") : QStringLiteral("bishi"));
                }
                // An item's name is also the object name of the button that selects it.
                click(item.name);
                return;
            }
        }
        // FAIL returns from this function only; the calling test records the failure and runs on.
        FAIL() << "no item shows " << button.toStdString();
    }

    // Declared first because the initialiser of m_settings takes its path. It is also destroyed
    // last, after everything that uses files in it.
    QTemporaryDir m_home;
    fakes::EndProgramGuard m_guard;
    fakes::FakeDialogs m_dialogs;
    fakes::FakeLauncher m_launcher;
    fakes::FakeMoviePlayers m_players;
    // A settings file of this test's own, so values written by one test, such as PenTopicID, do
    // not reach the next.
    platform::UserSettings m_settings{m_home.filePath(QStringLiteral("Vizur.ini"))};
    // The services held by unique_ptr can only be built in SetUp, after the settings file is
    // written. Among them the order matters too: each is declared after those it is built from, so
    // it is destroyed before them.
    std::unique_ptr<platform::AppPaths> m_paths;
    std::unique_ptr<state::GerneralModule> m_gm;
    std::unique_ptr<platform::FileSkinPictures> m_pictures;
    platform::WindowRegistry m_registry;
    // Initialised from m_registry, which therefore has to be declared above it.
    platform::RegistryNavigator m_navigator{m_registry};
    platform::ManualClock m_clock;
    platform::SeededRandom m_random;
    archive::ZipArchiveBackend m_backend;
    std::unique_ptr<platform::FolderWalk> m_folderWalk;
    std::unique_ptr<onmachine::TestModule> m_testModule;
    std::unique_ptr<archive::CompressModule> m_compress;
    std::unique_ptr<onmachine::LibraryEntryPoints> m_libraries;
    QPointer<shell::FunctionForm> m_menu;

    static QTemporaryDir* s_dir;
};

QTemporaryDir* TarvoWindowsTest::s_dir = nullptr;

TEST_F(TarvoWindowsTest, EveryStartButtonWithARegisteredWindowOpensItOrItsMessage)
{
    // Counts the rows really tried, so that skipping unregistered windows cannot leave the test
    // passing on nothing: of the 13 rows at least 8 must run.
    int tried = 0;
    for (const auto& t : kTargets) {
        const QString button = QString::fromLatin1(t.button);
        const QString window = QString::fromLatin1(t.window);
        if (!m_registry.has(window))
            continue;
        SCOPED_TRACE(t.button);
        ++tried;
        // The window of the row before may have hidden the menu, and unloading that window
        // directly does not go through its own way back.
        m_navigator.show(QStringLiteral("FunctionForm"));
        reach(button);
        ASSERT_TRUE(control(button)->isVisible());
        // Messages pile up over the rows, so each row is judged by the difference from this count.
        const size_t messages = m_dialogs.messages.size();
        bool shownModal = false;
        QTimer closer;
        if (t.modal) {
            // The picker holds the click until it closes; it is looked at and closed from here.
            closer.setInterval(20);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                // isLoaded comes first so that a mere look does not ask the registry for a window
                // the click has not opened yet.
                QWidget* w = m_registry.isLoaded(window) ? m_registry.window(window) : nullptr;
                if (w && w->isVisible() && w->isModal()) {
                    shownModal = true;
                    // Hiding a modal window ends its wait, which lets the blocked click below
                    // return.
                    w->hide();
                }
            });
            closer.start();
        }
        try {
            click(button);
        } catch (const platform::ProgramEnded&) {
            // Ending the program arrives here as an exception. It is turned into a failure of this
            // row, and the remaining rows still run.
            ADD_FAILURE() << "the program ended";
        }
        closer.stop();
        // A modal window is already hidden again when the click returns, so shownModal speaks for
        // it; the others must still be visible now.
        const bool opened =
            shownModal || (m_registry.isLoaded(window) && m_registry.window(window)->isVisible());
        const bool told = m_dialogs.messages.size() == messages + 1;
        // Exactly one of the two must hold. A window together with one message gives 1 and 1 and
        // fails, and so does a click that does nothing, with 0 and 0.
        EXPECT_TRUE(opened != told) << "opened " << opened << ", messages "
                                    << m_dialogs.messages.size() - messages;
        // Unloaded so that the next row cannot find this window still open; ShowJKWQ comes up in
        // two rows.
        m_registry.unload(window);
        flush();
    }
    // The on-machine side and the learning media are registered here at least.
    EXPECT_GE(tried, 8);
}

// Goes through opening and closing by the windows' own buttons. The menu must hide when a window
// opens and return when it closes, so each row also depends on the one before having brought the
// menu back.
TEST_F(TarvoWindowsTest, MediaWindowsOpenAsTheMenuSetsThemUpAndCloseBackToIt)
{
    const struct {
        const char* button;
        const char* window;
        // UTF-16 because the paths hold Chinese names. The backslashes belong to the expected
        // text, which is compared as it stands.
        const char16_t* background;
    } rows[] = {
        {"qdspcj2", "ShowSPZQ", u"res\\img\\串讲背景.gif"},
        {"qdjkwq2", "ShowJKWQ", u"res\\img\\c机考误区.bmp"},
        {"qdrjsm2", "ShowJKWQ", u"res\\img\\VF软件说明.gif"},
        {"QDJCCZSC", "VideoForm", u"res\\img\\视频解析.gif"},
        {"QDGGJCZS", "PublicForm", u"res\\img\\xuexibijibei.gif"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        reach(QString::fromLatin1(r.button));
        click(QString::fromLatin1(r.button));
        // The cast gives null for a window of another class, and the assertion then ends the test
        // before w is used.
        auto* w = qobject_cast<media::MediaWindow*>(m_registry.window(QString::fromLatin1(r.window)));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(m_menu->isVisible());
        // The two ShowJKWQ rows expect different pictures, which shows that the set-up depends on
        // the button and not only on the window.
        EXPECT_EQ(w->backgroundPicture(), QString::fromUtf16(r.background));
        // The close button is guanbi where the window has one, otherwise Image2.
        const QString close = w->findChild<platform::PictureButton*>(QStringLiteral("guanbi"))
                                  ? QStringLiteral("guanbi")
                                  : QStringLiteral("Image2");
        QTest::mouseClick(w->findChild<platform::PictureButton*>(close), Qt::LeftButton);
        flush();
        EXPECT_FALSE(m_registry.isLoaded(QString::fromLatin1(r.window)));
        EXPECT_TRUE(m_menu->isVisible());
    }
    // The guide video follows the item the menu selected.
    EXPECT_EQ(m_players.log.filter(QStringLiteral("main.wmv")).size(), 1);
    EXPECT_EQ(m_players.log.filter(QStringLiteral("shuoming.wmv")).size(), 1);
    EXPECT_TRUE(m_dialogs.messages.empty());
}

TEST_F(TarvoWindowsTest, WrittenPickersOpenThePaperWithItsAnswersUsable)
{
    // Needs choicefrm to be loaded. The paper is not marked yet, and its answers button must
    // nevertheless be enabled and open answerfrm.
    const auto answersUsable = [this] {
        auto* paper = dynamic_cast<written::choicefrm*>(m_registry.window(QStringLiteral("choicefrm")));
        EXPECT_FALSE(paper->isMarked());
        auto* answers = paper->findChild<platform::PictureButton*>(QStringLiteral("daanfenxi"));
        EXPECT_TRUE(answers->isEnabled());
        QTest::mouseClick(answers, Qt::LeftButton);
        EXPECT_TRUE(m_registry.isLoaded(QStringLiteral("answerfrm")));
        EXPECT_TRUE(m_registry.window(QStringLiteral("answerfrm"))->isVisible());
    };
    // The answer window goes before the paper it was opened from. The menu was hidden when the
    // paper opened, so it is shown again for the next part.
    const auto closePaper = [this] {
        m_registry.unload(QStringLiteral("answerfrm"));
        m_registry.unload(QStringLiteral("choicefrm"));
        flush();
        m_navigator.show(QStringLiteral("FunctionForm"));
    };
    const auto penTopicId = [this] {
        return m_settings.getSetting(QStringLiteral("Startup"), QStringLiteral("PenTopicID"), QString());
    };

    // 强化训练: the modal picker's first entry is set 1.
    reach(QStringLiteral("qdqhxl"));
    // Also keeps the timer from pressing OK twice: it is set before the click, so a tick that
    // comes while the click is being handled does nothing.
    bool pickerShown = false;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        QWidget* w = m_registry.isLoaded(QStringLiteral("FindTopicForm"))
                         ? m_registry.window(QStringLiteral("FindTopicForm"))
                         : nullptr;
        if (!pickerShown && w && w->isVisible() && w->isModal()) {
            pickerShown = true;
            QTest::mouseClick(w->findChild<platform::PictureButton*>(QStringLiteral("OKButton")),
                              Qt::LeftButton);
        }
    });
    chooser.start();
    // Blocks in the modal picker until the timer has pressed OK; what follows sees the state after
    // the choice.
    click(QStringLiteral("qdqhxl"));
    chooser.stop();
    flush();
    ASSERT_TRUE(pickerShown);
    EXPECT_FALSE(m_registry.isLoaded(QStringLiteral("FindTopicForm")));
    ASSERT_TRUE(m_registry.isLoaded(QStringLiteral("choicefrm")));
    EXPECT_EQ(dynamic_cast<written::choicefrm*>(m_registry.window(QStringLiteral("choicefrm")))->topicId(),
              1);
    EXPECT_FALSE(m_menu->isVisible());
    EXPECT_EQ(penTopicId(), QStringLiteral("T1"));
    answersUsable();
    closePaper();

    // 历年真题 twice: one picker, brought forward; its first entry opens set N + 1.
    reach(QStringLiteral("QDLNZT"));
    click(QStringLiteral("QDLNZT"));
    // A QPointer, so that it turns null once the picker is destroyed, which is checked after OK.
    QPointer<QWidget> picker = m_registry.window(QStringLiteral("YearFindTopicForm"));
    click(QStringLiteral("QDLNZT"));
    flush();
    EXPECT_EQ(m_registry.window(QStringLiteral("YearFindTopicForm")), picker.data());
    int pickers = 0;
    // Counts the real top-level widgets, since a second picker unknown to the registry would not
    // show in the comparison above.
    for (QWidget* w : QApplication::topLevelWidgets())
        pickers += w->objectName() == QStringLiteral("YearFindTopicForm") ? 1 : 0;
    EXPECT_EQ(pickers, 1);
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_TRUE(m_menu->isVisible());
    QTest::mouseClick(picker->findChild<platform::PictureButton*>(QStringLiteral("OKButton")),
                      Qt::LeftButton);
    flush();
    EXPECT_TRUE(picker.isNull());
    ASSERT_TRUE(m_registry.isLoaded(QStringLiteral("choicefrm")));
    auto* paper = dynamic_cast<written::choicefrm*>(m_registry.window(QStringLiteral("choicefrm")));
    // With a PenPaperCount of 10, say, the paper has topic 11 and the stored PenTopicID is T11.
    EXPECT_EQ(paper->topicId(), m_gm->PenPaperCount + 1);
    EXPECT_EQ(paper->findChild<QLabel*>(QStringLiteral("BT"))->text(), QStringLiteral("Kavrin2008年4月真卷"));
    EXPECT_EQ(penTopicId(), QStringLiteral("T") + QString::number(m_gm->PenPaperCount + 1));
    answersUsable();
    closePaper();
    EXPECT_TRUE(m_dialogs.messages.empty());
}

// The sample error book ships empty; once an entry is filed the menu opens
// the point list, filled, and hides itself; 返回 brings the menu back.
TEST_F(TarvoWindowsTest, ErrorBookOpensOnceAnEntryIsFiled)
{
    reach(QStringLiteral("qdctk"));
    click(QStringLiteral("qdctk"));
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("系统无错题纪录！"));
    // book is built on the dereferenced connection, so a missing one has to end the test here.
    ASSERT_TRUE(m_gm->DbConnection);
    state::ErrorBookStore book(*m_gm->DbConnection);
    ASSERT_EQ(book.file({{1, 1, 2, QStringLiteral("栈")}}).value(), 1);
    // No reach this time: the menu did not hide for the message and still stands at the item.
    click(QStringLiteral("qdctk"));
    QWidget* list = m_registry.window(QStringLiteral("ErrorTopicForm"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(m_menu->isVisible());
    auto* points = list->findChild<QListWidget*>(QStringLiteral("PointList"));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 1);
    EXPECT_EQ(points->item(0)->text(), QStringLiteral("栈"));
    QTest::mouseClick(list->findChild<platform::PictureButton*>(QStringLiteral("quxiao")), Qt::LeftButton);
    flush();
    EXPECT_FALSE(m_registry.isLoaded(QStringLiteral("ErrorTopicForm")));
    EXPECT_TRUE(m_menu->isVisible());
    // The entry is taken out again because the staged folder outlives this test and the sample
    // error book is expected to be empty.
    EXPECT_EQ(book.DeleteErrorEntry(1, 2, 1).value(), 1);
}

}  // namespace
