/*
 * Drives the result window of a grading run against scripted graders. A test puts a set into the
 * bank, queues the graders' answers and opens the window; grading happens during that load, and
 * the test then reads the score list, the text boxes and the shared state. Other tests use the
 * window's buttons to export the answers or to close it. The cover that hides the screen during
 * grading is checked here too, since the window tells it through its label when the run is done.
 */
#include "DamagedBank.h"
#include "GradingFixture.h"

#include "archive/ArchiveWriter.h"
#include "fakes/CopyRoutes.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "fakes/QtPrinters.h"
#include "onmachine/OperScoreForm.h"
#include "onmachine/ScreenForm.h"
#include "platform/PictureButton.h"
#include "platform/RichText.h"
#include "platform/WindowRegistry.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace gradingtest;
using onmachine::OperScoreForm;
using onmachine::ScreenForm;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// RTF output is handled byte for byte, so Latin-1 maps each byte to one character and loses
// nothing.
QString rtf(const QString& text)
{
    return QString::fromLatin1(platform::plainTextToRtf(text));
}

// Grader logs arrive as cp936 bytes, so any log with Chinese text has to go through here. A plain
// answer such as "30\r\n" has the same bytes in either encoding and is written directly.
QByteArray gbkLog(const char* utf8)
{
    return platform::cp936::encode(QString::fromUtf8(utf8));
}

QString plain(QTextEdit* box)
{
    return box->toPlainText();
}

// Wires the window to fakes on top of the grading fixture. The windows are built by the registry's
// factories when a test shows them, so a test can still change the state, the answers or the entry
// points up to the call of open().
class OperScoreFormTest : public ::testing::Test, public GradingFixture {
protected:
    fakes::FakeSkinPictures pictures;
    fakes::FakeLauncher launcher;
    platform::WindowRegistry windows;
    FakeEntryPoints entries;
    // The factory follows this pointer at the moment it builds the window. Pointing it at another
    // object after open() has no effect on the window already made.
    onmachine::GradingEntryPoints* entryPoints = &entries;

    void SetUp() override
    {
        windows.registerWindow(QStringLiteral("OperScoreForm"), [this] {
            return new OperScoreForm({state, paths, dialogs, pictures, windows, launcher, testModule, compress,
                                      *entryPoints});
        });
        windows.registerWindow(QStringLiteral("ScreenForm"), [this] { return new ScreenForm(windows); });
        // A bare widget stands for the main menu: closing the result window has to show something
        // under this name, and nothing more of it is looked at.
        windows.registerWindow(QStringLiteral("FunctionForm"), [] {
            auto* menu = new QWidget;
            menu->setObjectName(QStringLiteral("FunctionForm"));
            return menu;
        });
    }
    // The windows were built on members of this fixture, so they must be gone before those are
    // destroyed. No event loop runs between tests, so the deferred deletes are carried out by
    // hand.
    void TearDown() override
    {
        for (const char* name : {"OperScoreForm", "ScreenForm", "FunctionForm"})
            windows.unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With `tall`, question and analysis texts far taller than their boxes.
    void addCSet(const QString& table = QStringLiteral("TWO_C_SJT"), bool tall = false)
    {
        // The set is number 7 with points 30 + 30 + 40 = 100. Each text carries its question
        // number, so a box that shows the wrong question or mixes question and analysis is
        // noticed.
        SetRow row;
        for (int i = 0; i < 3; ++i) {
            const QString question = u("第%1题题目").arg(i + 1);
            const QString analysis = u("第%1题解析").arg(i + 1);
            row.TM[i] = rtf(tall ? checks::tallText(question) : question);
            row.PX[i] = rtf(tall ? checks::tallText(analysis) : analysis);
            row.DABZ[i] = QStringLiteral("#B\r\nCK|f.c|10|e\r\n#E");
        }
        row.FZ[0] = QStringLiteral("30");
        row.FZ[1] = QStringLiteral("30");
        row.FZ[2] = QStringLiteral("40");
        addSet(table, 7, row);
    }

    // The grading run is over when this returns, so the set, entries.answers and the state's modes
    // must be in place before the call.
    OperScoreForm* open()
    {
        windows.show(QStringLiteral("OperScoreForm"));
        return windows.windowAs<OperScoreForm>(QStringLiteral("OperScoreForm"));
    }

    // A missing child is recorded by name and null is returned, because ASSERT works only in
    // functions that return void. The name must be the object name the form gives the widget.
    template <class T> static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Item views take mouse events on their viewport, and visualItemRect uses the viewport's
    // coordinates; a click sent to the list itself would miss the row.
    static void clickRow(QTreeWidget* list, int index)
    {
        const QRect r = list->visualItemRect(list->topLevelItem(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

}  // namespace

TEST_F(OperScoreFormTest, LoadGradesTheSetAndTellsTheCoverItIsDone)
{
    addCSet();
    // One answer per question, in order. The first log has two score lines around a message, 10 +
    // 15 = 25; the second question returns 0 and keeps an empty cell; the third gives 30. The
    // label then reads 25 + 30 = 55.
    entries.answers = {{1, gbkLog("10\r\n 错误信息为：第二处错误\r\n15\r\n")}, {0, {}}, {1, "30\r\n"}};
    // The cover goes up first, as the loading result window has to find it to write "Done" into
    // its label.
    windows.show(QStringLiteral("ScreenForm"));
    auto* cover = windows.windowAs<ScreenForm>(QStringLiteral("ScreenForm"));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->LabelTime()->text(), QStringLiteral("0"));
    // The second question gets no log in this run, so this old text would survive if the run did
    // not clear the messages first.
    state.OperErrorText2 = QStringLiteral("left from an earlier run");

    OperScoreForm* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u("Kavrin模拟软件"));
    EXPECT_EQ(form->size(), QSize(800, 600));

    auto* list = child<QTreeWidget>(form, "OperScoreListView");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const char* expected[3][4] = {{"1", "30", "程序填空题", "25"}, {"2", "30", "程序改错题", ""}, {"3", "40", "程序设计题", "30"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list->topLevelItem(r)->text(c), u(expected[r][c])) << r << "," << c;
    }
    EXPECT_EQ(list->headerItem()->text(3), u("考生得分"));
    EXPECT_EQ(child<QLabel>(form, "ScoreLabel")->text(), u("55分"));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(plain(child<QTextEdit>(form, "OperAnalyRichTextBox")), u("第1题题目"));
    EXPECT_EQ(plain(child<QTextEdit>(form, "pingXi")), u("第1题解析"));
    EXPECT_EQ(plain(child<QTextEdit>(form, "RichResultTextBox")), u("\n错误信息为：第二处错误"));
    EXPECT_EQ(state.OperErrorText2, QString());

    // The cover waits for "Done" and goes at its next tick.
    EXPECT_EQ(cover->LabelTime()->text(), QStringLiteral("Done"));
    // The tick is called directly, so the test does not wait for the timer.
    cover->ScreenTimer_Timer();
    EXPECT_FALSE(windows.isLoaded(QStringLiteral("ScreenForm")));
}

TEST_F(OperScoreFormTest, BoxesFollowTheChosenRowByClickAndByArrowKeys)
{
    addCSet();
    // The logs hold a message and no score line; a different word in each ties the messages box to
    // its row.
    entries.answers = {{1, gbkLog(" 错误信息为：一\r\n")}, {1, gbkLog(" 错误信息为：二\r\n")}, {1, gbkLog(" 错误信息为：三\r\n")}};
    OperScoreForm* form = open();
    auto* list = child<QTreeWidget>(form, "OperScoreListView");
    auto* question = child<QTextEdit>(form, "OperAnalyRichTextBox");
    auto* analysis = child<QTextEdit>(form, "pingXi");
    auto* messages = child<QTextEdit>(form, "RichResultTextBox");

    clickRow(list, 1);
    EXPECT_EQ(plain(question), u("第2题题目"));
    EXPECT_EQ(plain(analysis), u("第2题解析"));
    EXPECT_EQ(plain(messages), u("\n错误信息为：二"));

    // The arrow keys change the current row without a click, so this fails if the boxes are filled
    // only from the mouse handler.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(plain(question), u("第3题题目"));
    EXPECT_EQ(plain(analysis), u("第3题解析"));
    EXPECT_EQ(plain(messages), u("\n错误信息为：三"));

    // Two steps up from the third row pass the second and end on the first, the row that was
    // current on opening.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(plain(question), u("第1题题目"));
    EXPECT_EQ(plain(analysis), u("第1题解析"));
    EXPECT_EQ(plain(messages), u("\n错误信息为：一"));
}

// Filled while the window loads and again for another row while it is on
// screen after the candidate scrolled down: question and analysis taller
// than their boxes open at their beginning, and neither box takes typing.
TEST_F(OperScoreFormTest, LongQuestionAndAnalysisOpenAtTheirBeginningAndTakeNoTyping)
{
    addCSet(QStringLiteral("TWO_C_SJT"), true);
    OperScoreForm* form = open();
    checks::showActive(form);
    auto* question = child<QTextEdit>(form, "OperAnalyRichTextBox");
    auto* analysis = child<QTextEdit>(form, "pingXi");
    for (QTextEdit* box : {question, analysis}) {
        SCOPED_TRACE(box->objectName().toStdString());
        checks::expectAtStart(box);
        // Scrolled to the end, the boxes can pass the second check only if filling them for the
        // new row brings them back to the top.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    }
    clickRow(child<QTreeWidget>(form, "OperScoreListView"), 1);
    // Only the beginning is compared, since the tall text goes on with further lines after the
    // title.
    EXPECT_TRUE(plain(question).startsWith(u("第2题题目\n")));
    EXPECT_TRUE(plain(analysis).startsWith(u("第2题解析\n")));
    for (QTextEdit* box : {question, analysis}) {
        SCOPED_TRACE(box->objectName().toStdString());
        checks::expectAtStart(box);
        checks::expectTypingRefused(box);
    }
}

TEST_F(OperScoreFormTest, ThreeLevelSubjectShowsItsOneQuestionInEveryRow)
{
    // The subject code decides which table the set is read from, so the set goes into
    // THREE_NET_SJT to match "N".
    state.SubjectCode = QStringLiteral("N");
    addCSet(QStringLiteral("THREE_NET_SJT"));
    // This subject has a single question, so one answer is queued. Its 20 points are the whole
    // score, and the other two rows keep their number and nothing else.
    entries.answers = {{1, gbkLog("20\r\n 错误信息为：漏写\r\n")}};
    OperScoreForm* form = open();
    auto* list = child<QTreeWidget>(form, "OperScoreListView");
    const char* expected[3][4] = {{"1", "30", "程序题", "20"}, {"2", "", "", ""}, {"3", "", "", ""}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(list->topLevelItem(r)->text(c), u(expected[r][c])) << r << "," << c;
    }
    EXPECT_EQ(child<QLabel>(form, "ScoreLabel")->text(), u("20分"));
    // With the third row chosen, the question box holds TM2 and the messages box the log of the
    // one question, while the analysis follows the row to PX3.
    clickRow(list, 2);
    EXPECT_EQ(plain(child<QTextEdit>(form, "OperAnalyRichTextBox")), u("第2题题目"));
    EXPECT_EQ(plain(child<QTextEdit>(form, "RichResultTextBox")), u("\n错误信息为：漏写"));
    EXPECT_EQ(plain(child<QTextEdit>(form, "pingXi")), u("第3题解析"));
}

TEST_F(OperScoreFormTest, UnboundLibraryLeavesEmptyCellsAndTheWindowStays)
{
    addCSet();
    onmachine::LibraryEntryPoints libraries(paths);  // no DLL folder
    // Switched before open(), because the factory reads the pointer while building the window.
    entryPoints = &libraries;
    OperScoreForm* form = open();
    ASSERT_NE(form, nullptr);
    auto* list = child<QTreeWidget>(form, "OperScoreListView");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(list->topLevelItem(r)->text(3), QString());
    // A library that cannot be loaded counts as no points: the cells stay empty, the sum is 0, and
    // the messages box gives the reason instead of the program ending.
    EXPECT_EQ(child<QLabel>(form, "ScoreLabel")->text(), u("0分"));
    EXPECT_TRUE(plain(child<QTextEdit>(form, "RichResultTextBox")).startsWith(u("\n无法加载评分库 DLL\\Gradic.dll")));
    // The window was built on the local `libraries`, which goes away at the end of this body.
    // TearDown runs after that, so the window is unloaded and deleted here.
    windows.unload(QStringLiteral("OperScoreForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The grading run could not read the set: every row shows its message, and
// the question box says that the bank is damaged, and why.
TEST_F(OperScoreFormTest, DamagedBankShowsTheGraderMessagesAndSaysSo)
{
    addCSet();
    for (const BankDamage damage : {BankDamage::MissingTable, BankDamage::CorruptedPages}) {
        SCOPED_TRACE(damageName(damage));
        // The first round took the table away, so the set is put in again; otherwise the second
        // round would not test a set that is there but unreadable.
        if (damage == BankDamage::CorruptedPages)
            addCSet();
        state.DbConnection = damageBank(state.DbConnection, programDir + QStringLiteral("/data/Ziruvad.mdb"),
                                        QStringLiteral("k"), damage);
        ASSERT_TRUE(state.DbConnection);
        OperScoreForm* form = open();
        ASSERT_NE(form, nullptr);
        // Grading stops at the unreadable set, before any grader is called.
        EXPECT_TRUE(entries.calls.empty());
        EXPECT_EQ(child<QLabel>(form, "ScoreLabel")->text(), u("0分"));
        auto* list = child<QTreeWidget>(form, "OperScoreListView");
        for (int row = 0; row < 3; ++row) {
            clickRow(list, row);
            const QString messages = plain(child<QTextEdit>(form, "RichResultTextBox"));
            EXPECT_TRUE(messages.startsWith(u("\n无法读取第 7 套试题："))) << messages.toStdString();
            const QString question = plain(child<QTextEdit>(form, "OperAnalyRichTextBox"));
            EXPECT_TRUE(question.startsWith(u("题库已损坏，无法读取第 7 套试题："))) << question.toStdString();
            // The same reason in both boxes.
            EXPECT_EQ(question.mid(question.indexOf(u'：')), messages.mid(messages.indexOf(u'：')));
        }
        // Grading runs on loading, so the second kind of damage needs a newly built window.
        windows.unload(QStringLiteral("OperScoreForm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OperScoreFormTest, QuestionAndAnalysisKeepNoSelectionButMessagesDo)
{
    addCSet();
    entries.answers = {{1, gbkLog(" 错误信息为：一\r\n")}};
    OperScoreForm* form = open();
    for (const char* name : {"OperAnalyRichTextBox", "pingXi"}) {
        SCOPED_TRACE(name);
        auto* box = child<QTextEdit>(form, name);
        box->selectAll();
        ASSERT_TRUE(box->textCursor().hasSelection());
        // The selection was made by code, so a release alone is enough to show that the box drops
        // it when the mouse button comes up.
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(box->textCursor().hasSelection());
        // From the end of the text, Shift+Left has a character to select. The key press makes the
        // selection and the release has to remove it.
        box->moveCursor(QTextCursor::End);
        QTest::keyPress(box, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(box->textCursor().hasSelection());
        QTest::keyRelease(box, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_FALSE(box->textCursor().hasSelection());
    }
    auto* messages = child<QTextEdit>(form, "RichResultTextBox");
    // The same two events, a mouse release and a key release, must leave a selection in the
    // messages box, so the candidate can copy an error message.
    messages->selectAll();
    QTest::mouseRelease(messages->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyRelease(messages, Qt::Key_Shift);
    EXPECT_TRUE(messages->textCursor().hasSelection());
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the question or the analysis
// out; the messages box is no guarded box and lets its text go as usual.
TEST_F(OperScoreFormTest, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    addCSet();
    entries.answers = {{1, gbkLog(" 错误信息为：第一处错误\r\n")}};
    OperScoreForm* form = open();
    // Returns a function that looks the box up when it is called, so the route check asks the form
    // for the box itself.
    const auto box = [form](const char* name) {
        return [form, name] { return child<QTextEdit>(form, name); };
    };
    fakes::expectNoCopyRoute({
        {"OperScoreForm.OperAnalyRichTextBox", box("OperAnalyRichTextBox")},
        {"OperScoreForm.pingXi", box("pingXi")},
        {"OperScoreForm.RichResultTextBox", box("RichResultTextBox"), {}, fakes::OnCtrlC::Nothing, false},
    });
}

// The score list copies nothing.
TEST_F(OperScoreFormTest, TheScoreListCopiesNothing)
{
    addCSet();
    OperScoreForm* form = open();
    checks::expectCopyKeysCopyNothing(child<QTreeWidget>(form, "OperScoreListView"), 1, 2);
}

TEST_F(OperScoreFormTest, ExportFillsTheAnswerFolderAndOpensIt)
{
    addCSet();
    QDir().mkpath(programDir + QStringLiteral("/TOPRAR"));
    // The archive name is the subject code, the set number padded to three digits and "Answer", so
    // set 7 of "T" gives T007Answer.
    const auto written = archive::writeArchive(programDir + QStringLiteral("/TOPRAR/T007Answer.KZP"),
                                               {{QStringLiteral("blank1.c"), "int main(){}"},
                                                {QStringLiteral("data.csv"), "1,2"},
                                                {QStringLiteral("DATA.CSV"), "1,2"},
                                                {QStringLiteral("sub/in.csv"), "1,2"}},
                                               QStringLiteral("pw"));
    ASSERT_TRUE(written.ok) << written.message.toStdString();
    state.KeepFilesMode = 3;  // an answer archive is unpacked whatever the mode
    OperScoreForm* form = open();
    const QString folder = candidateFolder() + u("/答案");
    // A file that is not in the archive; it must be gone afterwards, which shows that the export
    // empties the folder before it unpacks.
    writeBytes(folder + QStringLiteral("/old.txt"), "from the last export");

    fakes::EndProgramGuard guard;
    // The second round exports over the folder the first one filled. Each round adds one message
    // and one opened folder, so both counts equal the round number.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(child<platform::PictureButton>(form, "OperCommand1"), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), size_t(round));
        EXPECT_EQ(dialogs.messages.back().text, u("已创建答案文件: ") + folder);
        EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("Kavrin"));
        EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Information);
        // Builds a list of `round` equal entries. The launcher gets the folder with a trailing
        // slash, while the message shows it without one.
        EXPECT_EQ(launcher.folders, QStringList(round, folder + u'/'));
        QStringList tree;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            tree << QDir(folder).relativeFilePath(it.next());
        tree.sort();
        // data.csv and DATA.CSV differ only in case and end up as one file under the later name,
        // as they would on Windows. The sort compares character codes, so the capitals come before
        // "blank1.c".
        EXPECT_EQ(tree, (QStringList{QStringLiteral("DATA.CSV"), QStringLiteral("blank1.c"), QStringLiteral("sub/in.csv")}));
    }
}

TEST_F(OperScoreFormTest, MockTestExportGoesToItsCandidateFolder)
{
    addCSet();
    QDir().mkpath(programDir + QStringLiteral("/TOPRAR"));
    ASSERT_TRUE(archive::writeArchive(programDir + QStringLiteral("/TOPRAR/T007Answer.KZP"),
                                      {{QStringLiteral("prog1.c"), "x"}}, QStringLiteral("pw")).ok);
    // With mode 1 the export goes to a folder named after the candidate, here 48010001, below the
    // candidate root.
    state.ExamMode = 1;
    OperScoreForm* form = open();
    fakes::EndProgramGuard guard;
    form->ExportAnswers();
    const QString folder = paths.holvaDir() + u("48010001/答案");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/prog1.c")));
    EXPECT_EQ(launcher.folders, QStringList{folder + u'/'});
}

TEST_F(OperScoreFormTest, ClosingResetsTheModesAndShowsTheMainMenu)
{
    addCSet();
    // All four values differ from what closing must leave behind, so each reset can be seen. The
    // remaining time goes back to 5400 seconds, which is 90 minutes.
    state.ExamMode = 1;
    state.RemainSeconds = 17;
    state.CurChoice = 4;
    state.CurBlank = 2;
    OperScoreForm* form = open();
    EXPECT_EQ(state.ExamMode, 1);  // the run grades the mock test's folder

    QTest::mouseClick(child<platform::PictureButton>(form, "OffPicture"), Qt::LeftButton);
    // Runs the deferred deletes, as no event loop is there to do it after the click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(windows.isLoaded(QStringLiteral("OperScoreForm")));
    EXPECT_EQ(state.ExamMode, 0);
    EXPECT_EQ(state.RemainSeconds, 5400);
    EXPECT_EQ(state.CurChoice, 0);
    EXPECT_EQ(state.CurBlank, 0);
    ASSERT_TRUE(windows.isLoaded(QStringLiteral("FunctionForm")));
    EXPECT_TRUE(windows.window(QStringLiteral("FunctionForm"))->isVisible());
}

TEST_F(OperScoreFormTest, PictureButtonsSwapTheirPictures)
{
    addCSet();
    OperScoreForm* form = open();
    const struct {
        const char* name;
        const char* pressed;
        const char* normal;
    } buttons[] = {
        {"OperCommand1", "res\\img\\生成答案1-2.bmp", "res\\img\\生成答案1-1.bmp"},
        {"MinPicture", "res\\img\\OO1.bmp", "res\\img\\OO2.bmp"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = child<platform::PictureButton>(form, b.name);
        // The right button swaps the pictures just as the left one does. A left click on
        // OperCommand1 would also start the export.
        QTest::mousePress(button, Qt::RightButton);
        EXPECT_EQ(button->picture(), u(b.pressed));
        QTest::mouseRelease(button, Qt::RightButton);
        EXPECT_EQ(button->picture(), u(b.normal));
    }
    auto* off = child<platform::PictureButton>(form, "OffPicture");
    // Pressed but not released: a full left click on this button closes the window, and `off`
    // would then point to a deleted widget.
    QTest::mousePress(off, Qt::LeftButton);
    EXPECT_EQ(off->picture(), u("res\\img\\PP1.bmp"));
    EXPECT_TRUE(pictures.loads.contains(u("res\\img\\背景.bmp")));
    EXPECT_TRUE(pictures.loads.contains(u("res\\img\\上机答题(测试).gif")));
}

// The cover's only link to the grading run is its hidden label: each tick reads the text and
// unloads the window once it is exactly "Done". The test goes through the texts in turn and calls
// the tick itself.
TEST(ScreenFormTest, CoverStaysUntilItReadsDone)
{
    platform::WindowRegistry windows;
    windows.registerWindow(QStringLiteral("ScreenForm"), [&windows] { return new ScreenForm(windows); });
    windows.show(QStringLiteral("ScreenForm"));
    auto* cover = windows.windowAs<ScreenForm>(QStringLiteral("ScreenForm"));
    ASSERT_NE(cover, nullptr);
    // Shown before the result window, the cover must not stay above it.
    EXPECT_FALSE(cover->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(cover->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(cover->windowTitle(), u("Kavrin模拟软件"));
    auto* label = cover->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u("系统正在进行评分，请稍候......"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The label is centred by its own size: on a screen 800 wide, a label 200 wide would start at
    // (800 - 200) / 2 = 300.
    EXPECT_EQ(label->pos(), QPoint((screen.width() - label->width()) / 2, (screen.height() - label->height()) / 2));
    auto* timer = cover->findChild<QTimer*>(QStringLiteral("ScreenTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());

    EXPECT_EQ(cover->LabelTime()->text(), QStringLiteral("0"));
    EXPECT_FALSE(cover->LabelTime()->isVisible());
    cover->ScreenTimer_Timer();
    EXPECT_TRUE(windows.isLoaded(QStringLiteral("ScreenForm")));
    // With a trailing blank the text does not count as done, so the comparison is exact and the
    // cover stays.
    cover->LabelTime()->setText(QStringLiteral("Done "));
    cover->ScreenTimer_Timer();
    EXPECT_TRUE(windows.isLoaded(QStringLiteral("ScreenForm")));
    // Takes the registry rather than the cover, finds the window there and writes the text that
    // the next tick accepts.
    onmachine::ReportGradingDone(windows);
    cover->ScreenTimer_Timer();
    EXPECT_FALSE(windows.isLoaded(QStringLiteral("ScreenForm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A fresh cover starts from "0" again.
    windows.show(QStringLiteral("ScreenForm"));
    EXPECT_EQ(windows.windowAs<ScreenForm>(QStringLiteral("ScreenForm"))->LabelTime()->text(), QStringLiteral("0"));
    // The cover holds on to the local registry, so it is deleted before the registry goes out of
    // scope.
    windows.unload(QStringLiteral("ScreenForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
