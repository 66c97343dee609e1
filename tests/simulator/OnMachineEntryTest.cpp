/*
 * Drives the on-machine entry windows through a window fixture: start form, entry page, login,
 * notice and fixed-paper dialog, and then the extract dialog that opens the written test. Window
 * factories are registered by name, and the tests show pages, click their buttons and then check
 * which windows are visible or loaded, what the shared program state holds and which messages came
 * up. Modal dialogs need their answer registered before the step that opens them. Checks on
 * windows closing come after a flush.
 */
#include "QyvWindowFixture.h"
#include "fakes/TextCuts.h"
#include "platform/Fonts.h"
#include "simulator/QyvExtractFrm.h"
#include "simulator/QyvLoginForm.h"
#include "simulator/QyvMainForm.h"
#include "simulator/QyvNoticeForm.h"
#include "simulator/QyvTopicForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using platform::MsgAnswer;

namespace {

// The login page comes up with this ticket already filled in. Its sixteen digits fill the edit's
// maximum length, and the stored paper record is this text plus a dash and the paper number.
const QString kTicket = QStringLiteral("2458372946182573");

// Sends a mouse move with no button held straight to one widget, so its hover face changes without
// moving the real pointer. The handler has run by the time this returns. The default point lies
// just inside the widget's top left corner.
void moveOver(QWidget* w, QPoint at = {3, 3})
{
    // Local and global positions are worked out from the same point, so a handler reading either
    // one sees the same place.
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The entry chain registered as the program does, the test window a stand-in.
struct EntryFixture : QyvWindowFixture {
    // Ends with the start form on screen. A test that wants to prove a page brings the start form
    // back must hide it first, or its check would pass without the page doing anything.
    explicit EntryFixture(const QByteArray& subject = "CC") : QyvWindowFixture(subject)
    {
        // The factories run when a window is first needed, so services() is read at that moment
        // and not at registration. An unloaded window is built anew by the same factory.
        registerWindow(QStringLiteral("QyvMainForm"),
                       [this] { return new simulator::QyvMainForm(services()); });
        registerWindow(QStringLiteral("QyvLoginForm"),
                       [this] { return new simulator::QyvLoginForm(services()); });
        registerWindow(QStringLiteral("QyvNoticeForm"),
                       [this] { return new simulator::QyvNoticeForm(services()); });
        registerWindow(QStringLiteral("QyvTopicForm"), [this] { return new simulator::QyvTopicForm(gm()); });
        standIn(QStringLiteral("QyvSubjectForm"));
        windows.show(QStringLiteral("QyvMain"));
    }

    // Shows the notice page directly, without going through the login, and returns it typed so
    // that a test can call its click handler.
    simulator::QyvNoticeForm* notice()
    {
        windows.show(QStringLiteral("QyvNoticeForm"));
        return window<simulator::QyvNoticeForm>(QStringLiteral("QyvNoticeForm"));
    }
    // The notice's start with the fixed-paper dialog answered by `answer`.
    void start(std::function<void(simulator::QyvTopicForm*)> answer)
    {
        // The page is up first, then the answer is registered, then the click is made. The dialog
        // opens inside the click, so an answer registered later would come too late.
        auto* page = notice();
        whenModal(QStringLiteral("QyvTopicForm"),
                  [answer](QWidget* w) { answer(static_cast<simulator::QyvTopicForm*>(w)); });
        page->QyvCmd_Click();
        flush();
    }
    // What the module has recorded for the ticket: "0" when no paper was settled, otherwise the
    // ticket, a dash and the paper, as in "2458372946182573-7".
    QString stored() const { return fx.module->GetTestOperTopicID(); }
};

// Answers the dialog by its real buttons: the first click brings up the list, which is hidden
// until then, and the last one confirms the choice.
void choosePaper(simulator::QyvTopicForm* dialog, int paper)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKCmd")), Qt::LeftButton);
    // Papers count from 1 and list entries from 0, so paper 7 is picked as index 6.
    dialog->findChild<QComboBox*>(QStringLiteral("FindTopicCombo"))->setCurrentIndex(paper - 1);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
}

}  // namespace

// Goes through the entry page twice, once out by each button. The start button must lead to the
// login and the quit button back to the start form, and both ways must unload the page.
TEST(QyvMainForm, StartAndQuit)
{
    EntryFixture f;
    // Hidden here so that the last check of the test shows that quitting brought it back.
    f.windows.hide(QStringLiteral("QyvMain"));
    f.windows.show(QStringLiteral("QyvMainForm"));
    auto* entry = f.window(QStringLiteral("QyvMainForm"));
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("VORN模拟考试软件"));
    EXPECT_TRUE(entry->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(entry->size(), QSize(639, 454));
    auto* start = f.button(entry, "StartCmd");
    EXPECT_EQ(start->geometry(), QRect(392, 380, 119, 42));
    EXPECT_EQ(f.button(entry, "QuitCmd")->geometry(), QRect(128, 380, 120, 42));
    // Picture names are compared as plain text, backslash included. The last digit tells the
    // normal face (1) from the hover face (2).
    EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperForm_1F_1.jpg"));
    moveOver(start);
    EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperForm_1F_2.jpg"));
    // The press shows the normal face; so does a move over the page.
    QTest::mousePress(start, Qt::LeftButton);
    EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperForm_1F_1.jpg"));
    QTest::mouseRelease(start, Qt::LeftButton);
    f.flush();
    EXPECT_TRUE(f.visible(QStringLiteral("QyvLoginForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvMainForm")));

    // The login opened by the first round is removed so that the second round starts from the
    // entry page alone.
    f.windows.unload(QStringLiteral("QyvLoginForm"));
    f.windows.show(QStringLiteral("QyvMainForm"));
    // The first page was unloaded, so the old pointers to it and its buttons are no longer valid
    // and must be fetched again.
    entry = f.window(QStringLiteral("QyvMainForm"));
    moveOver(f.button(entry, "QuitCmd"));
    // The point is on the bare page, well away from the buttons that start at y 380. The move goes
    // to the page itself, which has to put the button's normal face back.
    moveOver(entry, {5, 5});
    EXPECT_EQ(f.button(entry, "QuitCmd")->picture(), QStringLiteral("Image\\TestOperForm_2F_1.jpg"));
    f.click(entry, "QuitCmd");
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvMainForm")));
    EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
}

TEST(OnMachineEntry, ACloseRequestOnAPageGoesBackToTheStartForm)
{
    // The start form is hidden while a page is up: a window manager's close
    // (Alt+F4) must not leave the program without a window.
    for (const char* page : {"QyvMainForm", "QyvLoginForm", "QyvNoticeForm"}) {
        SCOPED_TRACE(page);
        // A new fixture for each page, so that no window or state from the previous page can
        // affect the result.
        EntryFixture f;
        f.windows.hide(QStringLiteral("QyvMain"));
        f.windows.show(QString::fromLatin1(page));
        // close() runs the widget's close event, the same path a window manager's request takes,
        // and not the page's own quit button.
        f.window(QString::fromLatin1(page))->close();
        f.flush();
        EXPECT_FALSE(f.loaded(QString::fromLatin1(page)));
        EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
    }
}

// The two login buttons change their roles with the confirmed state. The first click on the left
// one confirms the ticket and the next one starts; the other one, once confirmed, is re-entry and
// keeps the page open.
TEST(QyvLoginForm, ConfirmThenStartAndReEntry)
{
    EntryFixture f;
    f.windows.show(QStringLiteral("QyvLoginForm"));
    auto* login = f.window<simulator::QyvLoginForm>(QStringLiteral("QyvLoginForm"));
    auto* ticket = f.child<QLineEdit>(login, "ZKZHTxt");
    EXPECT_EQ(ticket->text(), kTicket);
    EXPECT_EQ(ticket->maxLength(), 16);
    EXPECT_EQ(ticket->geometry(), QRect(304, 136, 241, 33));
    EXPECT_EQ(f.button(login, "KHYZButton")->picture(), QStringLiteral("Image\\TestOperFormLogon_1F_1.jpg"));
    EXPECT_EQ(f.button(login, "QuitButton")->picture(), QStringLiteral("Image\\TestOperFormLogon_2F_1.jpg"));

    // Yes; the window-system activation that follows the box does not undo it.
    f.click(login, "KHYZButton");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(login, &activate);
    EXPECT_TRUE(login->login().confirmed());
    EXPECT_EQ(f.child<QLabel>(login, "NameLab")->text(), QStringLiteral("练习者"));
    EXPECT_EQ(f.child<QLabel>(login, "SHFLab")->text(), QStringLiteral("0000000000000000"));
    auto* verify = f.button(login, "KHYZButton");
    // Confirming swaps the pictures of both buttons, and the hover and normal faces must then come
    // from the new set.
    EXPECT_EQ(verify->picture(), QStringLiteral("Image\\StartSign1.jpg"));
    EXPECT_EQ(f.button(login, "QuitButton")->picture(), QStringLiteral("Image\\ReExamId1.jpg"));
    moveOver(verify);
    EXPECT_EQ(verify->picture(), QStringLiteral("Image\\StartSign2.jpg"));
    moveOver(login, {5, 300});
    EXPECT_EQ(verify->picture(), QStringLiteral("Image\\StartSign1.jpg"));

    // Re-entry empties everything and starts over unconfirmed.
    f.click(login, "QuitButton");
    EXPECT_FALSE(login->login().confirmed());
    EXPECT_TRUE(ticket->text().isEmpty());
    EXPECT_TRUE(f.child<QLabel>(login, "NameLab")->text().isEmpty());
    EXPECT_EQ(verify->picture(), QStringLiteral("Image\\TestOperFormLogon_1F_1.jpg"));
    EXPECT_TRUE(f.loaded(QStringLiteral("QyvLoginForm")));

    // Re-entry emptied the field, so the ticket has to be typed again before it can be confirmed a
    // second time.
    ticket->setText(kTicket);
    f.click(login, "KHYZButton");
    ticket->setText(QStringLiteral("edited"));  // not compared again
    // The number of messages so far, taken after the confirmation box. The starting click must
    // leave it unchanged, which shows that the edited ticket raised neither a question nor a
    // refusal.
    const size_t boxes = f.fx.dialogs.messages.size();
    f.click(login, "KHYZButton");
    f.flush();
    EXPECT_EQ(f.fx.dialogs.messages.size(), boxes);
    EXPECT_TRUE(f.visible(QStringLiteral("QyvNoticeForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvLoginForm")));
}

TEST(QyvLoginForm, NoEmptiesTheBoxesAndQuitReturnsToTheStartForm)
{
    EntryFixture f;
    f.windows.hide(QStringLiteral("QyvMain"));
    f.windows.show(QStringLiteral("QyvLoginForm"));
    auto* login = f.window<simulator::QyvLoginForm>(QStringLiteral("QyvLoginForm"));
    // One No for the confirmation box. It empties the ticket field, so the next click meets an
    // empty ticket and gets the refusal message instead of the question.
    f.fx.dialogs.answers = {MsgAnswer::No};
    f.click(login, "KHYZButton");
    EXPECT_TRUE(f.child<QLineEdit>(login, "ZKZHTxt")->text().isEmpty());
    EXPECT_FALSE(login->login().confirmed());
    f.click(login, "KHYZButton");
    EXPECT_TRUE(f.texts().last().startsWith(QStringLiteral("您输入的准考证号不正确")));
    // The page is unconfirmed here, so this button leaves for the start form. In the confirmed
    // state the same button would only empty the page.
    f.click(login, "QuitButton");
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvLoginForm")));
    EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
}

TEST(QyvLoginForm, ShownAgainFromAnotherWindowStartsUnconfirmed)
{
    EntryFixture f;
    f.windows.show(QStringLiteral("QyvLoginForm"));
    auto* login = f.window<simulator::QyvLoginForm>(QStringLiteral("QyvLoginForm"));
    f.click(login, "KHYZButton");
    ASSERT_TRUE(login->login().confirmed());
    // Hidden and not unloaded: the same object is shown again and the pointer stays valid. The
    // reset therefore has to come from the showing, since no constructor runs a second time.
    login->hide();
    f.windows.show(QStringLiteral("QyvLoginForm"));
    EXPECT_FALSE(login->login().confirmed());
    EXPECT_EQ(f.button(login, "KHYZButton")->picture(), QStringLiteral("Image\\TestOperFormLogon_1F_1.jpg"));
}

// Opens the notice once for each subject and compares its labels. The subject decides the title,
// the time allowed and whether two further labels are shown.
TEST(QyvNoticeForm, LabelsBySubject)
{
    // Two subjects that differ in each column: 90 minutes with the extra labels, and 60 minutes
    // without them.
    const struct {
        const char* code;
        const char16_t* title;
        const char16_t* time;
        bool threeQuestions;
    } cases[] = {
        {"CC", u"Quillex", u"剩余考试时间:   90 分 00 秒", true},
        {"WL", u"三级网络技术", u"剩余考试时间:   60 分 00 秒", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EntryFixture f(c.code);
        auto* page = f.notice();
        EXPECT_EQ(page->size(), QSize(639, 453));
        // The ticket is read from the program state and not from kTicket, because no login took
        // place in this test.
        EXPECT_EQ(f.child<QLabel>(page, "TestLoginID")->text(),
                  QStringLiteral("准考证号: ") + f.gm().TicketNumber);
        EXPECT_EQ(f.child<QLabel>(page, "Label15")->text(), QString::fromUtf16(c.title));
        EXPECT_EQ(f.child<QLabel>(page, "Label1")->text(), QString::fromUtf16(c.time));
        EXPECT_EQ(f.child<QLabel>(page, "Label8")->text(), QStringLiteral("Kavrin"));
        EXPECT_EQ(f.child<QLabel>(page, "Label3")->text(), QStringLiteral("姓名：练习者"));
        EXPECT_EQ(f.child<QLabel>(page, "Label5")->geometry(), QRect(96, 216, 473, 17));
        // Qt reports a child as visible only when its window is shown too, so this check relies on
        // notice() having shown the page.
        EXPECT_EQ(f.child<QLabel>(page, "Label6")->isVisible(), c.threeQuestions);
        EXPECT_EQ(f.child<QLabel>(page, "Label7")->isVisible(), c.threeQuestions);
        auto* start = f.button(page, "QyvCmd");
        EXPECT_EQ(start->geometry(), QRect(176, 392, 284, 49));
        // A press keeps the face the mouse gave it; the release and the page bring the normal one.
        moveOver(start);
        EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperFormNotice_1F_2.jpg"));
        // The right button reaches the press and release handlers without making a click. A left
        // press and release would click the button, and a click starts the test and takes the page
        // away.
        QTest::mousePress(start, Qt::RightButton);
        EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperFormNotice_1F_2.jpg"));
        QTest::mouseRelease(start, Qt::RightButton);
        EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperFormNotice_1F_1.jpg"));
        moveOver(start);
        moveOver(page, {5, 5});
        EXPECT_EQ(start->picture(), QStringLiteral("Image\\TestOperFormNotice_1F_1.jpg"));
    }
}

// The whole way with a chosen paper: the number goes from the list into the program state and the
// stored record, the random source stays unused, and only the subject window is left on screen.
TEST(QyvNoticeForm, StartWithAFixedPaper)
{
    EntryFixture f;
    // The login page is loaded and the start form is visible before the start. The checks at the
    // end can then prove that the start unloaded the one and hid the other.
    f.windows.show(QStringLiteral("QyvLoginForm"));
    f.windows.hide(QStringLiteral("QyvMain"));
    f.windows.show(QStringLiteral("QyvMain"));
    f.start([&f](simulator::QyvTopicForm* dialog) {
        // The tool was ended before the dialog came.
        EXPECT_EQ(f.processes.names, QStringList{QStringLiteral("MSDEV.EXE")});
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("VORN模拟考试软件"));
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("FindTopicCombo"));
        // The list has one entry for each paper of the subject, the same twelve that the random
        // draw covers when no paper is chosen.
        EXPECT_EQ(combo->count(), 12);
        EXPECT_EQ(combo->currentText(), QStringLiteral("1"));
        // The dialog first shows only the question. The list appears after the yes button, which
        // is why choosePaper clicks that one first.
        EXPECT_FALSE(combo->isVisible());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                  QStringLiteral("你是否要固定抽题进行考试？（注：真实考试过程中没有该步骤）"));
        choosePaper(dialog, 7);
    });
    EXPECT_EQ(f.gm().FixedPaperChosen, 1);
    EXPECT_EQ(f.gm().FixedPaperNumber, 7);
    EXPECT_EQ(f.gm().PaperNumber, 7);
    // No number was drawn: a fixed choice must bypass the random source and not merely overrule
    // its result.
    EXPECT_TRUE(f.random.asked.empty());
    EXPECT_EQ(f.stored(), QStringLiteral("2458372946182573-7"));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvNoticeForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvLoginForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTopicForm")));
    EXPECT_FALSE(f.visible(QStringLiteral("QyvMain")));
    EXPECT_TRUE(f.visible(QStringLiteral("QyvSubjectForm")));
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
}

// Each way of not choosing a paper must end in one random draw. That includes opening the list and
// going back, which must leave no half-made choice behind.
TEST(QyvNoticeForm, NoOrTheCloseBoxDrawsAtRandom)
{
    const struct {
        const char* what;
        std::function<void(simulator::QyvTopicForm*)> answer;
    } cases[] = {
        {"否(&N)",
         [](simulator::QyvTopicForm* d) {
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("NoCmd")), Qt::LeftButton);
         }},
        {"the close box", [](simulator::QyvTopicForm* d) { d->close(); }},
        {"the list, back, then the close box",
         [](simulator::QyvTopicForm* d) {
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKCmd")), Qt::LeftButton);
             // Cancel in the list does not close the dialog but returns to the question, so the no
             // button is visible again.
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
             EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("NoCmd"))->isVisible());
             d->close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryFixture f;
        // An earlier test's fixed choice.
        f.gm().FixedPaperChosen = 1;
        // The three possible sources give different papers: the stale choice is 3, the random
        // source gives 9, and the list stands at its first entry. A result of 9 can only be the
        // draw.
        f.gm().FixedPaperNumber = 3;
        f.random.value = 9;
        f.start(c.answer);
        EXPECT_EQ(f.gm().FixedPaperChosen, 0);
        // Must hold before the next line reads the first entry. It also shows that the paper was
        // drawn once and not again for the stored record.
        ASSERT_EQ(f.random.asked.size(), 1u);
        EXPECT_EQ(f.random.asked[0], std::make_pair(1, 12));
        EXPECT_EQ(f.gm().PaperNumber, 9);
        EXPECT_EQ(f.stored(), QStringLiteral("2458372946182573-9"));
        EXPECT_TRUE(f.visible(QStringLiteral("QyvSubjectForm")));
    }
}

TEST(QyvNoticeForm, ABadSubjectFileBringsTheStartFormBack)
{
    EntryFixture f;
    // Replaces the subject's count file with bytes the loader refuses. This has to happen before
    // the notice is started, as the file is read when the dialog loads.
    f.fx.write(QStringLiteral("Resour/QyvCountHand.Qyv"), QByteArray("VRNQYV12QZCC9999KX"));
    f.windows.hide(QStringLiteral("QyvMain"));
    auto* page = f.notice();
    page->QyvCmd_Click();  // the dialog closes at its load and never shows
    f.flush();
    // The same text appears twice for one start, and the second message is the one whose caption
    // and icon are checked below.
    EXPECT_EQ(f.texts(), (QStringList{QStringLiteral("加密文件数据出错，请重新安装！"),
                                      QStringLiteral("加密文件数据出错，请重新安装！")}));
    EXPECT_EQ(f.fx.dialogs.messages[1].caption, QStringLiteral("拒绝"));
    EXPECT_EQ(f.fx.dialogs.messages[1].icon, platform::MsgIcon::Critical);
    // The failed start leaves no trace: nothing is recorded for the ticket and no paper number is
    // set, so the subject window must not open either.
    EXPECT_EQ(f.stored(), QStringLiteral("0"));
    EXPECT_EQ(f.gm().PaperNumber, 0);
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvNoticeForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
}

TEST(QyvNoticeForm, ACountOfOneAlwaysGivesPaperOne)
{
    EntryFixture f;
    // Rewrites the subject with a single paper, so the list has one entry and a draw has only one
    // possible result.
    f.fx.writeSubject("CC", "1");
    platform::SeededRandom seeded;
    // The notice is registered under a second name because the fixture's own factory hands it the
    // scripted random source. The services are listed one by one here so that the real generator
    // takes that place.
    f.registerWindow(QStringLiteral("QyvNoticeForm1"), [&] {
        return new simulator::QyvNoticeForm({f.gm(), f.pictures, f.windows, f.launcher, seeded, f.processes});
    });
    f.whenModal(QStringLiteral("QyvTopicForm"), [](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("FindTopicCombo"));
        EXPECT_EQ(combo->count(), 1);
        // Answering No forces the draw, so the paper comes from the generator and not from the
        // list.
        static_cast<simulator::QyvTopicForm*>(w)->NoCmd_Click();
    });
    f.window<simulator::QyvNoticeForm>(QStringLiteral("QyvNoticeForm1"))->QyvCmd_Click();
    f.flush();
    EXPECT_EQ(f.gm().PaperNumber, 1);
}

TEST(QyvTopicForm, OkWithoutAPaperRefuses)
{
    EntryFixture f;
    // A count of zero is a valid file, unlike a damaged one: the dialog loads, but its list is
    // empty.
    f.fx.writeSubject("CC", "0");
    f.windows.show(QStringLiteral("QyvTopicForm"));
    auto* dialog = f.window<simulator::QyvTopicForm>(QStringLiteral("QyvTopicForm"));
    ASSERT_TRUE(dialog->loaded());
    // The handlers are called in the order of use, first to the list and then to confirm. With
    // nothing selected the confirmation is refused, the dialog stays open and no choice is stored.
    dialog->OKCmd_Click();
    dialog->OKButton_Click();
    ASSERT_EQ(f.fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.fx.dialogs.messages[0].text, QStringLiteral("请选择，题目套号！"));
    EXPECT_EQ(f.fx.dialogs.messages[0].caption, QStringLiteral("拒绝"));
    EXPECT_EQ(f.fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.gm().FixedPaperChosen, 0);
}

namespace {

// Sets up the paper dialog of the written test. It reads its own count file, apart from the one
// the notice uses, and that file holds five papers here unless a test overwrites it before opening
// the dialog.
struct ExtractFixture : QyvWindowFixture {
    ExtractFixture()
    {
        registerWindow(QStringLiteral("QyvExtractFrm"),
                       [this] { return new simulator::QyvExtractFrm(services()); });
        fx.write(QStringLiteral("Resour/QyvCountTrain.Qyv"),
                 simulator::subjectfile::makeSubjectFile("5", "VB"));
        windows.show(QStringLiteral("QyvMain"));
        gm().OperMode = 0;
        gm().WrittenPage = 2;
    }
    // Registers the action first and then opens the dialog. The action must close the dialog
    // itself, by OK or Cancel, because showModal returns only after that.
    void run(std::function<void(simulator::QyvExtractFrm*)> act)
    {
        whenModal(QStringLiteral("QyvExtractFrm"),
                  [act](QWidget* w) { act(static_cast<simulator::QyvExtractFrm*>(w)); });
        windows.showModal(QStringLiteral("QyvExtractFrm"));
        flush();
    }
};

}  // namespace

TEST(QyvExtractFrm, OkOpensTheWrittenTestOnTheChosenPaper)
{
    ExtractFixture f;
    f.standIn(QStringLiteral("QyvPenForm"));
    f.standIn(QStringLiteral("QyvTipForm"));
    f.run([](simulator::QyvExtractFrm* d) {
        EXPECT_EQ(d->size(), QSize(248, 100));
        auto* ok = d->findChild<platform::PictureButton*>(QStringLiteral("OKButton"));
        EXPECT_EQ(ok->picture(), QStringLiteral("image\\TQTHOK1.jpg"));
        EXPECT_EQ(ok->hoverPicture(), QStringLiteral("image\\TQTHOK2.jpg"));
        EXPECT_EQ(ok->pressedPicture(), QStringLiteral("image\\TQTHOK3.jpg"));
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("FindTopicCombo"));
        EXPECT_EQ(combo->count(), 5);
        EXPECT_EQ(combo->currentIndex(), 0);
        // Index 3 is the fourth entry, so the stored paper number below is 4.
        combo->setCurrentIndex(3);
        d->OKButton_Click();
    });
    EXPECT_EQ(f.gm().FixedPaperChosen, 1);
    EXPECT_EQ(f.gm().FixedPaperNumber, 4);
    EXPECT_FALSE(f.visible(QStringLiteral("QyvMain")));
    // The log is cut from the hiding of the start form to its end. Comparing the whole tail checks
    // the order and also that nothing else happened after the last window was shown.
    EXPECT_EQ(f.log.mid(f.log.indexOf(QStringLiteral("hide QyvMain"))),
              (QStringList{QStringLiteral("hide QyvMain"), QStringLiteral("show QyvPenForm"),
                           QStringLiteral("show QyvTipForm")}));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvExtractFrm")));
}

// Separate blocks, each with its own fixture, so that neither a count file nor a message list
// carries over from one case to the next.
TEST(QyvExtractFrm, CancelAndFailures)
{
    {
        ExtractFixture f;
        // A value set beforehand, so that a Cancel that wrote any other paper number would be
        // noticed.
        f.gm().FixedPaperNumber = 2;
        f.run([](simulator::QyvExtractFrm* d) { d->CancelButton_Click(); });
        EXPECT_EQ(f.gm().FixedPaperNumber, 2);
        EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
    }
    {
        // A bad written count file: the message, and the dialog never shows.
        ExtractFixture f;
        f.fx.write(QStringLiteral("Resour/QyvCountTrain.Qyv"), QByteArray("VRNQYV5QZCC1KX"));
        // Opened directly and not through run(), since the dialog closes while loading and there
        // is nothing for an action to work on.
        f.windows.showModal(QStringLiteral("QyvExtractFrm"));
        f.flush();
        EXPECT_EQ(f.texts(), QStringList{QStringLiteral("加密文件数据出错，请重新安装！")});
        EXPECT_FALSE(f.loaded(QStringLiteral("QyvExtractFrm")));
        EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
    }
    {
        // No paper to choose: style 80 shows the stop icon; the dialog stays.
        ExtractFixture f;
        f.fx.write(QStringLiteral("Resour/QyvCountTrain.Qyv"),
                   simulator::subjectfile::makeSubjectFile("0", "CC"));
        f.run([](simulator::QyvExtractFrm* d) {
            d->OKButton_Click();
            EXPECT_TRUE(d->isVisible());
            // The refused OK leaves the dialog open, so it has to be cancelled here for the modal
            // call to end.
            d->CancelButton_Click();
        });
        ASSERT_EQ(f.fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.fx.dialogs.messages[0].text, QStringLiteral("请选择，题目套号！"));
        EXPECT_EQ(f.fx.dialogs.messages[0].caption, QStringLiteral("操作错误"));
        EXPECT_EQ(f.fx.dialogs.messages[0].icon, platform::MsgIcon::Critical);
    }
}

// In the faces this machine maps the windows' fonts to, no text of the start
// form, the entry page, the login (confirmed too) or the notice is cut by
// its label or covered by a control.
TEST(OnMachineEntry, TextsShowWholeInTheInstalledFaces)
{
    // Set before the fixture builds its windows, so that they are created with the mapped fonts.
    platform::installFontSubstitutions();
    EntryFixture f;
    f.windows.show(QStringLiteral("QyvMainForm"));
    EXPECT_EQ(textcuts::cutTexts(*f.window(QStringLiteral("QyvMain"))), QStringList());
    EXPECT_EQ(textcuts::cutTexts(*f.window(QStringLiteral("QyvMainForm"))), QStringList());
    f.windows.show(QStringLiteral("QyvLoginForm"));
    auto* login = f.window<simulator::QyvLoginForm>(QStringLiteral("QyvLoginForm"));
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList());
    // Confirming fills the name and number labels, which were empty in the check before, so the
    // page is measured again.
    f.click(login, "KHYZButton");
    EXPECT_EQ(textcuts::cutTexts(*login), QStringList()) << "confirmed";
    EXPECT_EQ(textcuts::cutTexts(*f.notice()), QStringList());
}
