/*
 * Drives the mock test's windows in the order a candidate meets them: entry, login, notice,
 * question window, then back to the main menu. The windows of a test share one module and one
 * window registry, so the effect of one window is read from the module's fields, from the
 * registry's log, or from the next window. Input arrives as key presses, mouse clicks or direct
 * calls of a handler, and message boxes take their answers from a script. Windows close through
 * the event loop, so the tests call flush() or processEvents() before they check that a window is
 * gone. State a window reads while loading, such as the saved set, has to be in place before it is
 * opened.
 */
#include "MockTestFixture.h"
#include "PracticeWindowFixture.h"
#include "fakes/CopyRoutes.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/OpeningChecks.h"
#include "onmachine/LoginTestForm.h"
#include "onmachine/MockTestRules.h"
#include "onmachine/StartTest.h"
#include "onmachine/TestNotice.h"
#include "onmachine/TestOperSubjectForm.h"
#include "fakes/TextCuts.h"
#include "platform/Fonts.h"
#include "platform/PictureButton.h"
#include "platform/RichText.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The practice fixture's program folder, with the mock test's windows, its
// data files and a scripted draw; the test runs under subject "T".
struct MockWindowFixture : PracticeFixture {
    fakes::FakeSkinPictures pictures;
    // Hands out the number a test puts in value and records the requested bounds in asked, so a
    // test can check both the draw and its range.
    fakes::ScriptedRandom random;

    // Leaves the fixture ready for any window to be opened directly, without passing through the
    // ones before it. A test that needs bad data overwrites these files afterwards.
    MockWindowFixture()
    {
        // The tests read 1 as "mock test running" and expect 0 after each way back to the menu. It
        // is set here because the windows are opened without the menu.
        module->ExamMode = 1;
        namespace df = state::datafiles;
        write(QStringLiteral("data/GenerCodePen.dat"), df::makePaperCountFile("12"));
        // Three tiers of 10 make 30, and the notice test sees its draw asked for between 1 and 30,
        // not between 1 and the 12 of the other file.
        write(QStringLiteral("data/GenerCodeOper.dat"), df::makePaperCountFile(df::makeTierCountField(10, 10, 10)));
        // The factories below capture this lambda by copy, because they run long after the
        // constructor's locals are gone. The references are bound when a window is built.
        const auto deps = [this] { return onmachine::MockTestDeps{*module, windows, pictures, random}; };
        windows.factories[QStringLiteral("StartTest")] = [=] { return new onmachine::StartTest(deps()); };
        windows.factories[QStringLiteral("LoginTestForm")] = [=] { return new onmachine::LoginTestForm(deps()); };
        windows.factories[QStringLiteral("TestNotice")] = [=] { return new onmachine::TestNotice(deps()); };
        // The question window gets a launcher and two callbacks in place of pictures and random,
        // so its folder preparation and text loading can be watched or made to fail.
        windows.factories[QStringLiteral("TestOperSubjectForm")] = [this] {
            return new onmachine::TestOperSubjectForm({*module, windows, launcher,
                                                       [this] {
                                                           // Counting the calls lets a test prove that the
                                                           // folder is prepared once per window;
                                                           // prepareSucceeds = false plays a refusal.
                                                           ++prepared;
                                                           return prepareSucceeds;
                                                       },
                                                       [](QTextEdit* box, const QString& rtf) {
                                                           // The question arrives as RTF and is parsed into the
                                                           // box's own document, so tests compare the plain
                                                           // text that results.
                                                           platform::readRtf(rtf, *box->document());
                                                       }});
        };
    }

    // Takes a path relative to the program folder and creates the parent folder first. Calling it
    // again for the same path replaces the content, which is how tests swap a good data file for a
    // bad one.
    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = QDir(programDir()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        platform::writeWholeFile(path, bytes);
    }
    // Loads a window without showing it; tests that need it on screen call show() themselves. The
    // cast is unchecked, so T must be the class built by the factory of that name, or a base such
    // as QWidget.
    template <class T> T* open(const char* name)
    {
        return static_cast<T*>(windows.load(QString::fromLatin1(name)));
    }
    bool isLoaded(const char* name) const { return windows.loaded(QString::fromLatin1(name)) != nullptr; }
    // Searches the whole child tree by object name and type and gives null when nothing matches
    // both. Callers use the result at once, so a renamed control stops the test here.
    template <class T = QWidget> T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    platform::PictureButton* button(QWidget* w, const char* name)
    {
        return child<platform::PictureButton>(w, name);
    }
    // Sends a real press and release to the middle of the button, so the path under test includes
    // the button's own mouse handling.
    void clickButton(QWidget* w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }
    // Reads the saved draw back through the module: "0" while no set is saved, otherwise ticket, a
    // middle part and set number joined by dashes, as in "3601021700012347-xxxx-17".
    QString stored() const { return module->GetTestOperTopicID(); }
    // Matches a whole entry anywhere in the log and says nothing about order. Tests that care
    // about order compare indexes instead.
    bool logged(const QString& entry) const { return windows.log.contains(entry); }
};

}  // namespace

TEST(StartTest, EnterOpensTheLoginAndExitReturnsToTheMenu)
{
    MockWindowFixture fx;
    auto* start = fx.open<onmachine::StartTest>("StartTest");
    EXPECT_EQ(start->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(fx.button(start, "Command1")->picture(), QStringLiteral("res\\KSDR1_2.bmp"));
    EXPECT_EQ(fx.button(start, "Command2")->picture(), QStringLiteral("res\\TCXT1_1.bmp"));
    // The key goes to the window and not to a button, so this checks the window's own handling of
    // Enter.
    QTest::keyClick(start, Qt::Key_Return);
    fx.flush();
    EXPECT_TRUE(fx.logged(QStringLiteral("show LoginTestForm")));
    EXPECT_FALSE(fx.isLoaded("StartTest"));
    EXPECT_EQ(fx.module->ExamMode, 1);

    // The first instance has been unloaded, so its pointer is dead and the window must be loaded
    // again for the exit path.
    start = fx.open<onmachine::StartTest>("StartTest");
    fx.clickButton(start, "Command2");
    fx.flush();
    EXPECT_EQ(fx.module->ExamMode, 0);
    EXPECT_FALSE(fx.isLoaded("StartTest"));
    EXPECT_TRUE(fx.logged(QStringLiteral("show FunctionForm")));
}

// With no saved draw the login goes from ticket to confirmation to a three-tick animation, and the
// third tick opens the notice.
TEST(LoginTestForm, FirstLoginRunsTheAnimationIntoTheNotice)
{
    MockWindowFixture fx;
    // A value other than 0 is planted so that the check below proves that loading the window
    // resets it.
    fx.module->KeepFilesMode = 3;
    auto* login = fx.open<onmachine::LoginTestForm>("LoginTestForm");
    auto* ticket = fx.child<QLineEdit>(login, "LoginTextID");
    EXPECT_EQ(ticket->text(), MockTestState::ticket());
    EXPECT_EQ(fx.module->KeepFilesMode, 0);
    EXPECT_EQ(fx.button(login, "LoginTestButton")->picture(), QStringLiteral("res\\KHYZ1_1.bmp"));
    EXPECT_EQ(fx.button(login, "ExitTestButton")->picture(), QStringLiteral("res\\TCDR1_1.bmp"));

    QTest::keyClick(ticket, Qt::Key_Return);  // the window sees Enter first; the box answers Yes
    EXPECT_TRUE(ticket->isHidden());
    auto* shown = fx.child<QLabel>(login, "Label4");
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->text(), MockTestState::ticket());
    EXPECT_EQ(fx.child<QLabel>(login, "Label6")->text(), QStringLiteral("Lintra"));
    EXPECT_EQ(fx.child<QLabel>(login, "Label7")->text(), QStringLiteral("1111111111111111"));
    EXPECT_TRUE(fx.child(login, "NewTestText")->isHidden());
    EXPECT_EQ(fx.button(login, "LoginTestButton")->picture(), QStringLiteral("res\\ksks1_1.bmp"));
    EXPECT_EQ(fx.button(login, "ExitTestButton")->picture(), QStringLiteral("res\\CSKH1_1.bmp"));
    // A set number of 0 means that nothing is drawn yet; the notice makes the draw later, when the
    // test is started.
    EXPECT_EQ(fx.module->TopicID, 0);

    // The same button confirmed nothing this time: after the ticket is accepted it starts the
    // timer.
    fx.clickButton(login, "LoginTestButton");
    ASSERT_TRUE(login->timer()->isActive());
    EXPECT_EQ(login->timer()->interval(), 1000);
    auto* status = fx.child<QLabel>(login, "wz");
    // The handler is called directly, so the test goes through the animation without waiting a
    // second per tick.
    login->Timer1_Timer();
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(status->text(), QStringLiteral("系统正在抽取试题，请等待....."));
    EXPECT_TRUE(fx.button(login, "LoginTestButton")->isHidden());
    EXPECT_TRUE(fx.button(login, "ExitTestButton")->isHidden());
    login->Timer1_Timer();
    EXPECT_EQ(status->text(), QStringLiteral("试题抽取完毕，系统正在初始化，请稍候"));
    // The second text is longer than the first, so the label has to be centred again for its new
    // width.
    EXPECT_EQ(status->x(), (login->width() - status->width()) / 2);
    // Two ticks must not be enough; without this check a notice that opened too early would go
    // unnoticed.
    EXPECT_FALSE(fx.logged(QStringLiteral("show TestNotice")));
    login->Timer1_Timer();
    fx.flush();
    EXPECT_TRUE(fx.logged(QStringLiteral("show TestNotice")));
    EXPECT_FALSE(fx.isLoaded("LoginTestForm"));
    // The login saves no draw of its own. A first login that stops here leaves nothing behind that
    // would make the next one a second login.
    EXPECT_EQ(fx.stored(), QStringLiteral("0"));
}

TEST(LoginTestForm, SecondLoginAsksForTheTeacherCode)
{
    MockWindowFixture fx;
    // A saved draw that begins with this ticket is what turns the next login into a second one;
    // its last part, 7, is the set to restore.
    fx.module->SaveTestOperTopicID(MockTestState::ticket() + QStringLiteral("-xxxx-7"));
    auto* login = fx.open<onmachine::LoginTestForm>("LoginTestForm");
    fx.clickButton(login, "LoginTestButton");
    auto* code = fx.child<QLineEdit>(login, "NewTestText");
    EXPECT_FALSE(code->isHidden());
    EXPECT_FALSE(fx.child(login, "NewPassLabel")->isHidden());
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    EXPECT_EQ(code->font(), login->font());
    // The code box has a sunken border; the ticket box has none.
    const auto leftEdge = [](QWidget* box) { return box->grab().toImage().pixelColor(1, 1); };
    EXPECT_NE(leftEdge(code), QColor(0, 0, 192));
    EXPECT_EQ(leftEdge(fx.child(login, "LoginTextID")), QColor(18, 55, 205));
    EXPECT_EQ(fx.child(login, "LoginTextID")->font(), onmachine::songTi(14.25, true));
    EXPECT_EQ(fx.button(login, "LoginTestButton")->picture(), QStringLiteral("res\\MMYZ1_1.bmp"));
    EXPECT_EQ(fx.button(login, "ExitTestButton")->picture(), QStringLiteral("res\\CSKH1_1.bmp"));

    // Four characters give four asterisks: displayText() returns what the box shows, while text()
    // would return what was typed.
    QTest::keyClicks(code, QStringLiteral("694x"));
    EXPECT_EQ(code->displayText(), QStringLiteral("****"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(fx.dialogs.messages.back().text, QStringLiteral("验证码错误！"));
    // A refused code is cleared, so the next attempt starts from an empty box and the timer stays
    // off.
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(login->timer()->isActive());

    // This code continues the earlier test: the saved set 7 comes back and KeepFilesMode becomes
    // 3, where a first login leaves it at 0.
    QTest::keyClicks(code, QStringLiteral("319"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(login->timer()->isActive());
    EXPECT_EQ(fx.module->TopicID, 7);
    EXPECT_EQ(fx.module->KeepFilesMode, 3);
    EXPECT_EQ(fx.module->RemainSeconds, 0);
}

TEST(LoginTestForm, ExitsRefusalsAndALongTicket)
{
    MockWindowFixture fx;
    auto* login = fx.open<onmachine::LoginTestForm>("LoginTestForm");
    auto* ticket = fx.child<QLineEdit>(login, "LoginTextID");

    // No to the confirmation empties the pre-filled ticket.
    fx.dialogs.answers = {MsgAnswer::No};
    fx.clickButton(login, "LoginTestButton");
    EXPECT_TRUE(ticket->text().isEmpty());
    EXPECT_FALSE(ticket->isHidden());

    // Seventeen digits against the sixteen of a ticket: the box complains and empties itself while
    // typing, before any button is clicked.
    QTest::keyClicks(ticket, QStringLiteral("36010217000123478"));
    EXPECT_EQ(fx.dialogs.messages.back().text, QStringLiteral("请输入正确的准考证号"));
    EXPECT_TRUE(ticket->text().isEmpty());

    // A wrong ticket stays in the box.
    QTest::keyClicks(ticket, QStringLiteral("1234"));
    // Unlike an overlong entry, a short one is judged at the click, and it is kept so that the
    // candidate can correct it.
    fx.clickButton(login, "LoginTestButton");
    EXPECT_EQ(ticket->text(), QStringLiteral("1234"));
    EXPECT_TRUE(fx.dialogs.messages.back().text.startsWith(QStringLiteral("考号不正确")));

    // Confirmed, then back to the ticket.
    ticket->setText(MockTestState::ticket());
    // The single scripted No has been used up by the first click, so the confirmation is answered
    // with Yes again.
    fx.clickButton(login, "LoginTestButton");
    EXPECT_TRUE(ticket->isHidden());
    // The second button has two meanings. After the confirmation it goes back to the ticket and
    // keeps the mock test mode; in the ticket state, further down, it leaves for the menu.
    fx.clickButton(login, "ExitTestButton");
    EXPECT_FALSE(ticket->isHidden());
    EXPECT_TRUE(ticket->text().isEmpty());
    EXPECT_TRUE(fx.child<QLabel>(login, "Label6")->text().isEmpty());
    EXPECT_TRUE(fx.child<QLabel>(login, "Label7")->text().isEmpty());
    EXPECT_EQ(fx.button(login, "LoginTestButton")->picture(), QStringLiteral("res\\KHYZ1_1.bmp"));
    EXPECT_EQ(fx.button(login, "ExitTestButton")->picture(), QStringLiteral("res\\TCDR1_1.bmp"));
    EXPECT_EQ(fx.module->ExamMode, 1);
    EXPECT_TRUE(fx.isLoaded("LoginTestForm"));

    fx.clickButton(login, "ExitTestButton");
    fx.flush();
    EXPECT_EQ(fx.module->ExamMode, 0);
    EXPECT_FALSE(fx.isLoaded("LoginTestForm"));
    EXPECT_TRUE(fx.logged(QStringLiteral("show FunctionForm")));
}

// The code entered here makes the login draw anew instead of restoring set 7, and that needs the
// paper count file. When the file cannot be used, the login reports it, closes and ends the mock
// test mode.
TEST(LoginTestForm, RedrawWithABadPaperCountFileReturnsToTheMenu)
{
    MockWindowFixture fx;
    // Replaces the good file from the fixture's constructor; it has to happen before the login
    // click that reads it.
    fx.write(QStringLiteral("data/GenerCodePen.dat"), "KVRNP12AA0QZ");
    fx.module->SaveTestOperTopicID(MockTestState::ticket() + QStringLiteral("-xxxx-7"));
    auto* login = fx.open<onmachine::LoginTestForm>("LoginTestForm");
    fx.clickButton(login, "LoginTestButton");
    fx.child<QLineEdit>(login, "NewTestText")->setText(QStringLiteral("694"));
    fx.clickButton(login, "LoginTestButton");
    fx.flush();
    EXPECT_EQ(fx.dialogs.messages.back().text, QStringLiteral("加密文件数据出错，请重新安装！"));
    EXPECT_FALSE(fx.isLoaded("LoginTestForm"));
    EXPECT_TRUE(fx.logged(QStringLiteral("show FunctionForm")));
    EXPECT_EQ(fx.module->ExamMode, 0);
}

TEST(MockEntryWindows, AMoveOverTheBackgroundRestoresTheNormalFaces)
{
    MockWindowFixture fx;
    fx.module->SaveTestOperTopicID(MockTestState::ticket() + QStringLiteral("-xxxx-7"));
    const auto moveOver = [](QWidget* w) {
        // The event is built by hand with no button held and sent straight to the window, so the
        // result does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    // Puts the pressed face on a button without a press, which gives the move something to restore
    // and triggers no click.
    const auto showPressed = [&fx](QWidget* w, const char* name) {
        platform::PictureButton* b = fx.button(w, name);
        b->setPicture(b->pressedPicture());
    };

    // The entry window has no such restore.
    auto* start = fx.open<QWidget>("StartTest");
    showPressed(start, "Command2");
    moveOver(start);
    EXPECT_EQ(fx.button(start, "Command2")->picture(), QStringLiteral("res\\TCXT1_3.bmp"));

    auto* login = fx.open<QWidget>("LoginTestForm");
    // The second-login state has its own pictures, so the restore must follow the current state
    // and not the faces the window was loaded with.
    fx.clickButton(login, "LoginTestButton");  // second login
    showPressed(login, "LoginTestButton");
    showPressed(login, "ExitTestButton");
    moveOver(login);
    EXPECT_EQ(fx.button(login, "LoginTestButton")->picture(), QStringLiteral("res\\MMYZ1_1.bmp"));
    EXPECT_EQ(fx.button(login, "ExitTestButton")->picture(), QStringLiteral("res\\CSKH1_1.bmp"));

    auto* notice = fx.open<QWidget>("TestNotice");
    showPressed(notice, "TestCommand");
    moveOver(notice);
    EXPECT_EQ(fx.button(notice, "TestCommand")->picture(), QStringLiteral("res\\JSKS1_1.bmp"));
}

TEST(TestNotice, ShowsTheCandidateAndStartsTheTest)
{
    MockWindowFixture fx;
    // 309 seconds are 5 * 60 + 9, which the notice must show as 05 minutes and 09 seconds.
    fx.module->RemainSeconds = 309;
    fx.module->TopicID = 0;
    fx.random.value = 17;
    // The login is loaded as well because starting the test has to unload it, which is checked
    // below.
    fx.open<QWidget>("LoginTestForm");
    auto* notice = fx.open<onmachine::TestNotice>("TestNotice");
    EXPECT_EQ(fx.child<QLabel>(notice, "TestLoginID")->text(), QStringLiteral("准考证号: 3601021700012347"));
    EXPECT_EQ(fx.child<QLabel>(notice, "Label15")->text(), QStringLiteral("姓名：Lintra"));
    EXPECT_EQ(fx.child<QLabel>(notice, "LabelTime")->text(), QStringLiteral("剩余考试时间:   05分 09秒"));
    QString list = onmachine::NoticeQuestionList(QStringLiteral("T"));
    // The list is built with "\r\n" and the label holds "\n". replace() changes list in place, so
    // it cannot be const.
    EXPECT_EQ(fx.child<QLabel>(notice, "Label2")->text(), list.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(fx.child<QLabel>(notice, "Label3")->text(), QStringLiteral("考试须知"));
    EXPECT_EQ(fx.button(notice, "TestCommand")->picture(), QStringLiteral("res\\JSKS1_1.bmp"));

    // Drops the entries made while the windows were loaded, so the order check sees just what the
    // start causes.
    fx.windows.log.clear();
    QTest::keyClick(notice, Qt::Key_Return);
    fx.flush();
    EXPECT_EQ(fx.module->TopicID, 17);
    // Stops the test if nothing was drawn, since the next line indexes the first request.
    ASSERT_EQ(fx.random.asked.size(), 1u);
    EXPECT_EQ(fx.random.asked[0], std::make_pair(1, 30));
    EXPECT_EQ(fx.stored(), QStringLiteral("3601021700012347-xxxx-17"));
    EXPECT_FALSE(fx.isLoaded("TestNotice"));
    EXPECT_FALSE(fx.isLoaded("LoginTestForm"));
    const QStringList expectedOrder = {QStringLiteral("unload TestNotice"), QStringLiteral("show TestOperSubjectForm"),
                                       QStringLiteral("unload LoginTestForm"), QStringLiteral("hide FunctionForm")};
    // indexOf() gives -1 for a missing entry, so starting at -1 with a strict comparison makes a
    // missing first step fail too. Other entries may stand between the steps.
    qsizetype last = -1;
    for (const QString& step : expectedOrder) {
        const qsizetype at = fx.windows.log.indexOf(step);
        EXPECT_GT(at, last) << step.toStdString();
        last = at;
    }
    EXPECT_TRUE(fx.logged(QStringLiteral("show TipForm")));
    EXPECT_TRUE(fx.bar());
    EXPECT_EQ(fx.module->ExamMode, 1);
}

// A set number other than 0 skips the draw and with it the data files; with 0, either file being
// unusable ends the start with one message and a return to the menu.
TEST(TestNotice, KeepsARestoredSetAndGivesUpOnBadDataFiles)
{
    {
        MockWindowFixture fx;
        fx.module->TopicID = 7;
        // The tier file is spoiled on purpose: the start succeeds without a message, which shows
        // that a restored set does not depend on it.
        fx.write(QStringLiteral("data/GenerCodeOper.dat"), "unreadable");
        fx.open<onmachine::TestNotice>("TestNotice")->TestCommand_Click();
        EXPECT_EQ(fx.module->TopicID, 7);
        EXPECT_TRUE(fx.random.asked.empty());
        EXPECT_EQ(fx.stored(), QStringLiteral("3601021700012347-xxxx-7"));
        EXPECT_TRUE(fx.dialogs.messages.empty());
    }
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
    } cases[] = {{"paper count", "data/GenerCodePen.dat", "KVRNP12AA0QZ"},
                 {"tier file", "data/GenerCodeOper.dat", "unreadable"}};
    // Each case gets a fresh fixture, so one file is bad and the other is still the good one
    // written by the constructor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MockWindowFixture fx;
        fx.module->TopicID = 0;
        fx.write(QString::fromLatin1(c.file), c.bytes);
        fx.open<onmachine::TestNotice>("TestNotice")->TestCommand_Click();
        fx.flush();
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("加密文件数据出错，请重新安装！"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("拒绝"));
        EXPECT_FALSE(fx.isLoaded("TestNotice"));
        EXPECT_FALSE(fx.logged(QStringLiteral("show TestOperSubjectForm")));
        EXPECT_TRUE(fx.logged(QStringLiteral("show FunctionForm")));
        EXPECT_EQ(fx.module->ExamMode, 0);
        // A failed draw saves nothing, so the next login still counts as the first.
        EXPECT_EQ(fx.stored(), QStringLiteral("0"));
    }
}

TEST(TestOperSubjectForm, LoadsTheTicketFolderAndShowsTheQuestions)
{
    MockWindowFixture fx;
    auto* form = fx.open<onmachine::TestOperSubjectForm>("TestOperSubjectForm");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    auto* folder = fx.child<QLabel>(form, "TestDirLabel");
    // The folder name joins the first four and last four digits of the ticket: 3601021700012347
    // gives 36012347. The tooltip carries the full path, whatever the label has room for.
    EXPECT_EQ(folder->toolTip(), QDir::toNativeSeparators(fx.tmp.filePath(QStringLiteral("HOLVA/36012347"))));
    EXPECT_TRUE(folder->text().endsWith(QStringLiteral("HOLVA/36012347")));
    // The label may shorten the path at its front, but the text must fit its width and keep the
    // candidate's folder at the end.
    EXPECT_LE(folder->fontMetrics().horizontalAdvance(folder->text()), folder->contentsRect().width());
    EXPECT_EQ(fx.prepared, 1);
    ASSERT_TRUE(fx.bar());
    EXPECT_TRUE(fx.bar()->timer()->isActive());
    auto* text = fx.child<QTextEdit>(form, "DBRichTextBox");
    // "tm1 5" is the fixture's text for the first question of set 5; the buttons change the
    // question and keep the set.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("tm1 5"));
    EXPECT_EQ(fx.module->OperQuestionNo, 1);
    const char* captions[] = {"程序填空题", "程序改错题", "程序设计题"};
    for (int i = 0; i < 3; ++i) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the lookup.
        auto* button = fx.child<QPushButton>(form, QStringLiteral("Oper%1Button").arg(i + 1).toLatin1().constData());
        EXPECT_EQ(button->text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    }
    QTest::mouseClick(fx.child<QPushButton>(form, "Oper3Button"), Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("tm3 5"));
    EXPECT_EQ(fx.module->OperQuestionNo, 3);
    QTest::mouseClick(fx.child<QPushButton>(form, "Oper1Button"), Qt::LeftButton);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("tm1 5"));

    // Menus: the tool opens the question file of the ticket's folder; help starts its program.
    EXPECT_EQ(fx.child<QMenu>(form, "TestSubject")->title(), QStringLiteral("答题（&S）"));
    EXPECT_EQ(fx.child<QMenu>(form, "help")->title(), QStringLiteral("帮助（&H）"));
    // The path file is written while the window is already open, so the tool's path has to be
    // picked up by activate() or later.
    fx.write(QStringLiteral("ToolPath.ini"), "/opt/vc6/MSDEV.EXE");
    form->toolLaunch().activate();
    fx.child<QAction>(form, "modi")->trigger();
    // Guards the indexing below; it also shows that one trigger starts one program.
    ASSERT_EQ(fx.launcher.started.size(), 1u);
    EXPECT_EQ(fx.launcher.started[0].program, QStringLiteral("/opt/vc6/MSDEV.EXE"));
    EXPECT_EQ(fx.launcher.started[0].arguments,
              QStringList{QDir::toNativeSeparators(fx.tmp.filePath(QStringLiteral("HOLVA/36012347/modi1.c")))});
    fx.child<QAction>(form, "hel")->trigger();
    ASSERT_EQ(fx.launcher.started.size(), 2u);
    EXPECT_TRUE(fx.launcher.started[1].program.endsWith(QStringLiteral("help/Lintra_Help.exe")));
    EXPECT_EQ(fx.child<QAction>(form, "about")->text(), QStringLiteral("关于（VORN）"));
    EXPECT_EQ(fx.child<QAction>(form, "blank")->text(), QStringLiteral("blank1.c"));
}

TEST(TestOperSubjectForm, CloseHidesAndTheBarBringsItBack)
{
    MockWindowFixture fx;
    fx.writePictures({QStringLiteral("res\\TipA2.bmp"), QStringLiteral("res\\TipB2.bmp")});
    // A QPointer turns null when the window is destroyed, so the last part can tell hiding from
    // deleting.
    QPointer<QWidget> form = fx.open<QWidget>("TestOperSubjectForm");
    form->show();
    QTest::mouseClick(fx.child<QPushButton>(form, "Oper2Button"), Qt::LeftButton);
    // close() returns false because the window refuses the close event and hides instead. The
    // question text and the bar stay alive.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(fx.label(fx.bar(), "LabelM")->text(), QStringLiteral("H"));
    EXPECT_EQ(fx.pictureOf(fx.label(fx.bar(), "ShowPicture")), QStringLiteral("res\\TipB2.bmp"));
    fx.click(fx.bar(), "ShowPicture");
    EXPECT_FALSE(form->isHidden());
    // The second question is still there, so the bar showed the same window again and did not load
    // a new one.
    EXPECT_EQ(fx.child<QTextEdit>(form, "DBRichTextBox")->toPlainText(), QStringLiteral("tm2 5"));

    // With this flag set the unload goes through where a plain close just hides. It must be back
    // at 0 afterwards, or the next window's close would be forced as well.
    fx.module->ForceClose = -1;
    fx.windows.unload(QStringLiteral("TestOperSubjectForm"));
    fx.flush();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(fx.bar(), nullptr);
    EXPECT_EQ(fx.module->ForceClose, 0);
}

TEST(TestOperSubjectForm, QuestionTextKeepsNoSelection)
{
    MockWindowFixture fx;
    auto* form = fx.open<QWidget>("TestOperSubjectForm");
    form->show();
    auto* text = fx.child<QTextEdit>(form, "DBRichTextBox");
    // A drag over the text: the release drops the selection it made.
    const QPoint from = text->cursorRect(QTextCursor(text->document())).center();
    QTest::mousePress(text->viewport(), Qt::LeftButton, {}, from);
    // The move has to carry the left button in its button state, otherwise the text box would not
    // treat it as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(from + QPoint(40, 0)), text->viewport()->mapToGlobal(from + QPoint(40, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(text->viewport(), &drag);
    // Proves that the drag did select something; without it the check after the release would pass
    // on a drag that had no effect.
    EXPECT_TRUE(text->textCursor().hasSelection());
    QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, from + QPoint(40, 0));
    EXPECT_FALSE(text->textCursor().hasSelection());

    // A typed key collapses the selection first, so it never replaces the question.
    QTextCursor all = text->textCursor();
    all.select(QTextCursor::Document);
    text->setTextCursor(all);
    QTest::keyClick(text, Qt::Key_X);
    EXPECT_FALSE(text->textCursor().hasSelection());
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("tm1 5")));
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes a question of the practice or
// the mock test out.
TEST(OnMachineCopyGuard, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    MockWindowFixture fx;
    const auto question = [&fx](QWidget* form) {
        form->show();
        return fx.child<QTextEdit>(form, "DBRichTextBox");
    };
    // Each entry holds a function that opens the window and returns its text box, so a window is
    // created when its turn comes.
    fakes::expectNoCopyRoute({
        {"ExerOperSubjectForm.DBRichTextBox", [&] { return question(fx.practice()); }},
        {"TestOperSubjectForm.DBRichTextBox",
         [&] { return question(fx.open<QWidget>("TestOperSubjectForm")); }},
    });
}

// The first question is filled before the window is first shown, the next
// one while it is on screen after the candidate scrolled down: a question
// taller than its box opens at its beginning each time, and the box takes
// no typing.
TEST(TestOperSubjectForm, ALongQuestionOpensAtItsBeginningAndTakesNoTyping)
{
    MockWindowFixture fx;
    // The long texts must be stored before the window is opened, because loading it already fills
    // in the first question.
    for (const char* field : {"TM1", "TM2"})
        fx.setField(5, field, checks::tallText(QString::fromLatin1(field)));
    auto* form = fx.open<QWidget>("TestOperSubjectForm");
    auto* text = fx.child<QTextEdit>(form, "DBRichTextBox");
    checks::showActive(form);
    checks::expectAtStart(text);
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("TM1\n")));
    // Scrolls to the end first, so that a box which kept its old position on a change of question
    // would be caught.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    QTest::mouseClick(fx.child<QPushButton>(form, "Oper2Button"), Qt::LeftButton);
    checks::expectAtStart(text);
    EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("TM2\n")));
    checks::expectTypingRefused(text);
}

TEST(MockTest, FromTheEntryToAHandInWithoutScoreEndsTheMockTestMode)
{
    MockWindowFixture fx;
    fx.module->ExamMode = 1;  // the main menu's start button
    // The scripted draw picks set 5, which the question text "tm1 5" and the saved entry ending in
    // 5 confirm later.
    fx.random.value = 5;
    QTest::keyClick(fx.open<QWidget>("StartTest"), Qt::Key_Return);
    fx.flush();
    auto* login = static_cast<onmachine::LoginTestForm*>(fx.windows.loaded(QStringLiteral("LoginTestForm")));
    ASSERT_TRUE(login);
    // The first Enter confirms the ticket and the second starts the animation; the loop then
    // supplies its three ticks.
    QTest::keyClick(login, Qt::Key_Return);
    QTest::keyClick(login, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        login->Timer1_Timer();
    fx.flush();
    QWidget* notice = fx.windows.loaded(QStringLiteral("TestNotice"));
    ASSERT_TRUE(notice);
    QTest::keyClick(notice, Qt::Key_Return);
    fx.flush();
    QPointer<QWidget> form = fx.windows.loaded(QStringLiteral("TestOperSubjectForm"));
    ASSERT_TRUE(form);
    EXPECT_EQ(fx.child<QTextEdit>(form, "DBRichTextBox")->toPlainText(), QStringLiteral("tm1 5"));
    EXPECT_EQ(fx.module->ExamMode, 1);
    EXPECT_EQ(fx.label(fx.bar(), "TestID")->text(), QStringLiteral("3601021700012347 姓名：Lintra"));

    // The answers are used in order: Ok to the hand-in, then No to the question that follows it.
    fx.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::No};
    fx.click(fx.bar(), "ClosePicture");
    fx.flush();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(fx.bar(), nullptr);
    EXPECT_EQ(fx.module->ExamMode, 0);
    // The last occurrences are compared, so the menu must come up after the question window has
    // gone, whatever was logged earlier.
    EXPECT_GT(fx.windows.log.lastIndexOf(QStringLiteral("show FunctionForm")),
              fx.windows.log.lastIndexOf(QStringLiteral("unload TestOperSubjectForm")));
    // The hand-in keeps the saved draw, so the same ticket would next meet the second login.
    EXPECT_EQ(fx.module->GetTestOperTopicID(), QStringLiteral("3601021700012347-xxxx-5"));
}

TEST(TestOperSubjectForm, RefusedCandidateFolderClosesTheWindowAndTheBar)
{
    for (const char* window : {"TestOperSubjectForm", "ExerOperSubjectForm"}) {
        SCOPED_TRACE(window);
        MockWindowFixture fx;
        // The mode has to match the window under test: 1 for the mock test, 0 for practice. Both
        // runs must end at 0.
        fx.module->ExamMode = QString::fromLatin1(window) == QLatin1String("TestOperSubjectForm") ? 1 : 0;
        // Has to be set before show(), since loading the window already asks for the folder.
        fx.prepareSucceeds = false;
        fx.windows.show(QString::fromLatin1(window));
        EXPECT_EQ(fx.prepared, 1);
        // Lets the queued close run; the window and the bar are expected to be gone after that,
        // not as soon as show() returns.
        QCoreApplication::processEvents();
        EXPECT_FALSE(fx.isLoaded(window));
        EXPECT_FALSE(fx.isLoaded("TipForm"));
        EXPECT_TRUE(fx.logged(QStringLiteral("show FunctionForm")));
        EXPECT_EQ(fx.module->ExamMode, 0);
    }
}

// With the faces this machine maps the windows' fonts to, every text of the
// entry, the login in each of its states and the notice shows whole: none
// runs past its label or under a button (the notice's warning, two lines of
// 18 points, ends close above the start button).
TEST(MockEntryWindows, TextsShowWholeInTheInstalledFaces)
{
    // Comes before any window is built, so that the windows are laid out and measured with the
    // substituted faces.
    platform::installFontSubstitutions();
    MockWindowFixture fx;
    fx.module->RemainSeconds = 309;
    auto* entry = fx.open<QWidget>("StartTest");
    EXPECT_EQ(textcuts::cutTexts(*entry), QStringList());

    auto* login = fx.open<onmachine::LoginTestForm>("LoginTestForm");
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList()) << "ticket state";
    // The login is walked through its states and measured in each, because every step shows, hides
    // or replaces texts.
    QTest::keyClick(fx.child<QLineEdit>(login, "LoginTextID"), Qt::Key_Return);
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList()) << "first login";
    fx.clickButton(login, "LoginTestButton");
    login->Timer1_Timer();
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList()) << "drawing";
    // The second tick brings the longer status text, which is the likelier one to run past its
    // label.
    login->Timer1_Timer();
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList()) << "drawn";

    auto* notice = fx.open<QWidget>("TestNotice");
    EXPECT_EQ(textcuts::cutTexts(*notice), QStringList());
}
