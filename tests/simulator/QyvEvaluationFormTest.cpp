/*
 * Runs the evaluation window against fake pictures, a fake launcher and a grading entry that
 * writes prepared logs, and checks what the window makes of them. A test sets the subject, usually
 * adds a paper to that subject's table, and then opens the window, whose load grades the questions
 * and fills the score list, the total and the text boxes. One shared list records process ends,
 * the building of the cover and the gradings, so that their order can be compared. A test that
 * supplies logs more than once has to reset the grading counter in between.
 */
#include "simulator/QyvEvaluationForm.h"
#include "SetArchives.h"
#include "SimulatorFixture.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/CopyRoutes.h"
#include "fakes/FakeLauncher.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "platform/PictureButton.h"
#include "platform/Processes.h"
#include "platform/RichText.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"
#include "platform/WindowRegistry.h"
#include "simulator/EvaluationRules.h"
#include "simulator/PaperNames.h"
#include "simulator/QyvScreenForm.h"
#include "simulator/SubjectProfile.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records the load's steps in one list with the grading entry.
class RecordingProcesses final : public platform::ProcessTerminator {
public:
    // The list is held by reference and belongs to the fixture, which declares it before this
    // object so that it is constructed first and destroyed last.
    explicit RecordingProcesses(QStringList& steps) : m_steps(steps) {}
    int terminateByName(const QString& exeName) override
    {
        m_steps << u"end "_s + exeName;
        return 0;
    }

private:
    QStringList& m_steps;
};

class EvaluationTest : public ::testing::Test {
protected:
    // Opens the module's database, adds the question tables for CA and WL and registers factories
    // for the start form and the cover. CC_Handle isn't created, yet addPaper writes to it, so the
    // fixture's own database has to bring that table.
    void SetUp() override
    {
        // HOLVA inside the test's folder, never in the home folder.
        fx.setSetting(QString(simulator::quillex_setting::HolvaRoot), fx.dir.path());
        fx.makeModule();
        fx.module->OpenDatabase();
        for (const char* table : {"CA_Handle", "WL_Handle"})
            ASSERT_TRUE(fx.module->DbConnection->exec(
                QStringLiteral(
                    "CREATE TABLE %1 (Copy_ID INTEGER PRIMARY KEY, One_questions TEXT, Two_questions "
                    "TEXT, Three_questions TEXT, One_Analysis TEXT, Two_Analysis TEXT, Three_Analysis "
                    "TEXT, One_Answer TEXT, Two_Answer TEXT, Three_Answer TEXT, One_Value INTEGER, "
                    "Two_Value INTEGER, Three_Value INTEGER)")
                    .arg(QLatin1String(table))));
        windows.registerWindow(u"QyvMain"_s, [this] {
            auto* w = new QWidget;
            w->setObjectName(u"QyvMain"_s);
            mainWindow = w;
            return w;
        });
        windows.registerWindow(simulator::QyvScreenForm::name(), [this] {
            steps << u"cover loaded"_s;
            return new simulator::QyvScreenForm(*fx.module, windows);
        });
    }

    // The code must be one that findSubjectProfile knows, because the result is dereferenced at
    // once. Call this before open, which derives the candidate's folder from the ticket number set
    // here.
    void setSubject(const QString& code, qint32 paper = 2)
    {
        auto& gm = *fx.module;
        gm.SubjectCode = code;
        gm.SubjectTitle = simulator::findSubjectProfile(code)->SubjectTitle;
        gm.TicketNumber = u"2458372946182573"_s;
        gm.PaperNumber = paper;
    }

    // With `tall`, question and analysis texts far taller than their boxes.
    void addPaper(const QString& code, qint32 paper, bool tall = false)
    {
        const auto text = [tall](const QString& first) {
            return QString::fromLatin1(platform::plainTextToRtf(tall ? checks::tallText(first) : first));
        };
        // The values follow the column order of the tables made in SetUp: the paper number, three
        // questions, three analyses, three answers and three marks, which is 1 + 4 × 3 = 13 for
        // the 13 placeholders. Copy_ID is the primary key there, so a second call for the same
        // subject and paper would fail.
        QVariantList v{paper};
        for (int i = 1; i <= 3; ++i)
            v << text(u"题目%1"_s.arg(i));
        for (int i = 1; i <= 3; ++i)
            v << text(u"解析%1"_s.arg(i));
        for (int i = 1; i <= 3; ++i)
            v << u"script%1"_s.arg(i);
        v << 30 << 30 << 40;
        ASSERT_TRUE(fx.module->DbConnection->exec(
            u"INSERT INTO %1_Handle VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(code), v));
    }

    // Opens the window with a grading entry that logs `logs[i]` for question i + 1.
    simulator::QyvEvaluationForm* open(std::vector<QByteArray> logs)
    {
        auto entry = [this, logs](std::string_view, const std::string& folder, const std::string&,
                                  simulator::GraderState& s) {
            // Calls are counted across the whole test, so the first call gets logs[0] and the
            // second logs[1]. A call past the end writes no file and leaves GradeLogWritten at 0,
            // which is how open({}) stands for gradings without a log.
            const size_t n = size_t(gradeCalls++);
            steps << u"grade"_s;
            s.GradeLogWritten = 0;
            if (n < logs.size()) {
                // The file name is appended directly, so the folder handed in has to end with a
                // separator.
                QFile log(QString::fromStdString(folder) + u"gradix.log"_s);
                if (log.open(QIODevice::WriteOnly)) {
                    log.write(logs[n]);
                    s.GradeLogWritten = -1;
                }
            }
            return simulator::GradeResult{};
        };
        // QFile creates the log but no missing folders, so the candidate's folder has to exist
        // before the first grading.
        QDir().mkpath(simulator::candidateFolderPath(fx.module->paths(), fx.module->TicketNumber));
        form = new simulator::QyvEvaluationForm(
            {*fx.module, pictures, windows, processes, launcher, archiveBackend, entry});
        // The load is called explicitly and has graded before open returns; tests that need the
        // window on screen show it themselves.
        form->Form_Load();
        return form;
    }

    template <class T> T* child(const QString& name) { return form->findChild<T*>(name); }
    platform::PictureButton* button(const QString& name) { return child<platform::PictureButton>(name); }

    SimulatorFixture fx;
    fakes::FakeSkinPictures pictures;
    fakes::FakeLauncher launcher;
    platform::WindowRegistry windows;
    QStringList steps;
    RecordingProcesses processes{steps};
    archive::ZipArchiveBackend archiveBackend;
    int gradeCalls = 0;
    // A QPointer, because the window may delete itself on closing; it then reads as null and
    // TearDown's delete does nothing.
    QPointer<simulator::QyvEvaluationForm> form;
    QPointer<QWidget> mainWindow;

    void TearDown() override
    {
        delete form;
        // The cover's timer must not outlive the module it reads.
        windows.unload(simulator::QyvScreenForm::name());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

// Runs the whole load for three subjects, each with its own question order: CC begins with the
// fill-in question, CA with the correction question, and WL has the design question alone. The
// button pictures follow the same order, and WL's single button sits further right, at 1570
// instead of 210 twips.
TEST_F(EvaluationTest, LoadEndsTheToolMarksTheCoverGradesAndFillsTheListBySubject)
{
    struct Case {
        QString code;
        QStringList kinds;
        std::vector<bool> visible;
        int homeLeft;
        QStringList stems;
    };
    const std::vector<Case> cases = {
        {u"CC"_s,
         {u"程序填空题"_s, u"程序改错题"_s, u"程序设计题"_s},
         {true, true, true},
         210,
         {u"ToOperBaseCC"_s, u"ToOperSimpleCC"_s, u"ToOperComprehenCC"_s}},
        {u"CA"_s,
         {u"程序改错题"_s, u"程序填空题"_s, u"程序设计题"_s},
         {true, true, true},
         210,
         {u"ToOperSimpleCC"_s, u"ToOperBaseCC"_s, u"ToOperComprehenCC"_s}},
        {u"WL"_s, {u"程序设计题"_s}, {true, false, false}, 1570, {u"ToOperComprehenWL"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        steps.clear();
        // Without the reset, the second subject's first grading would have index 3, past the end
        // of the three logs.
        gradeCalls = 0;
        setSubject(c.code);
        addPaper(c.code, 2);
        // The first log holds a score line, 5, and a quoted message; the others hold just a score.
        // WL grades one question and so uses only the first log.
        open({"5\r\n\"a\"\r\n", "6\r\n", "7\r\n"});
        form->show();
        QApplication::setActiveWindow(form);
        QCoreApplication::processEvents();

        QStringList expectedSteps{u"end MSDEV.EXE"_s, u"cover loaded"_s};
        for (int i = 0; i < c.kinds.size(); ++i)
            expectedSteps << u"grade"_s;
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(windows.window(u"QyvScreenForm"_s)->findChild<QLabel*>(u"LabelTime"_s)->text(), u"3#"_s);
        EXPECT_EQ(child<QLabel>(u"LabelLevel"_s)->text(), fx.module->SubjectTitle);

        auto* list = child<QTreeWidget>(u"OperScoreListView"_s);
        ASSERT_EQ(list->topLevelItemCount(), c.kinds.size());
        const QStringList marks{u"30"_s, u"30"_s, u"40"_s};
        const QStringList scores{u"5"_s, u"6"_s, u"7"_s};
        for (int i = 0; i < c.kinds.size(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            EXPECT_EQ(row->text(0), QString::number(i + 1));
            EXPECT_EQ(row->text(1), marks[i]);
            EXPECT_EQ(row->text(2), c.kinds[i]);
            EXPECT_EQ(row->text(3), scores[i]);
        }
        const QString names[] = {u"HomeCommand"_s, u"PreCommand"_s, u"NextCommand"_s};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(button(names[i])->isVisibleTo(form), c.visible[size_t(i)]) << i;
        EXPECT_EQ(button(u"HomeCommand"_s)->x(), platform::twipsToPixels(c.homeLeft));
        for (int i = 0; i < c.stems.size(); ++i)
            EXPECT_EQ(button(names[i])->normalPicture(), u"Image\\"_s + c.stems[i] + u"1.jpg"_s);
        // 5 + 6 + 7 = 18 with three questions; WL's only question gives 5.
        EXPECT_EQ(child<QLabel>(u"LabScore"_s)->text(), c.kinds.size() == 3 ? u"18"_s : u"5"_s);
        // Question 1 is shown.
        EXPECT_EQ(child<QTextEdit>(u"TopicRichTextBox"_s)->toPlainText(), u"题目1"_s);
        EXPECT_EQ(child<QTextEdit>(u"AnalyRichTextBox"_s)->toPlainText(), u"解析1"_s);
        // The message is preceded by a line break, which leaves an empty first line; the score
        // line isn't shown in this box.
        EXPECT_EQ(child<QTextEdit>(u"ErrorRichTextBox"_s)->toPlainText(), u"\n\"a\""_s);
        delete form;
        // Unloading the cover makes the next round build it again, which its expected steps count
        // on.
        windows.unload(u"QyvScreenForm"_s);
    }
}

// The boundary is checked from both sides. Three scores of 20 make 60, which is blue; a further -1
// line in the first log makes that question 19 and the total 59, which is red, so the numbers
// within a log are added up.
TEST_F(EvaluationTest, TotalIsBlueFromSixtyAndRedBelow)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    for (const auto& [first, text, colour] :
         {std::tuple{QByteArray("20\r\n"), u"60"_s, QColor(0, 0, 255)},
          std::tuple{QByteArray("20\r\n-1\r\n"), u"59"_s, QColor(255, 0, 0)}}) {
        gradeCalls = 0;
        open({first, "20\r\n", "20\r\n"});
        auto* score = child<QLabel>(u"LabScore"_s);
        EXPECT_EQ(score->text(), text);
        EXPECT_EQ(score->palette().color(QPalette::WindowText), colour);
        delete form;
    }
    EXPECT_EQ(simulator::evaluation::totalColour(u"59"_s), QColor(255, 0, 0));
    EXPECT_EQ(simulator::evaluation::totalColour(u"60"_s), QColor(0, 0, 255));
}

// Expanded, the window is 736 high and its top tenth reaches to about 73, so a press at y = 70
// starts a drag. Collapsed to 372, the band ends at about 37 and the same point is outside it.
TEST_F(EvaluationTest, PicAnswerTogglesTheHeightAndTheDragBandGrowsWithIt)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    open({});
    form->show();
    EXPECT_EQ(form->height(), 372);
    EXPECT_EQ(form->width(), 600);
    QTest::mouseClick(button(u"PicAnswer"_s), Qt::LeftButton);
    EXPECT_EQ(form->height(), 736);
    // The centred window grows downwards; it must not run past the screen's bottom.
    const QRect area = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    EXPECT_GE(frame.top(), area.top());
    // A screen too short for the expanded window can't hold its bottom edge, and then the frame
    // has to start at the top of the usable area.
    EXPECT_TRUE(frame.bottom() <= area.bottom() || frame.top() == area.top())
        << frame.top() << " " << frame.bottom();
    EXPECT_TRUE(
        platform::dragStarts(platform::DragVariant::TopTenth, Qt::RightButton, {5, 70}, form->height()));
    QTest::mouseClick(button(u"PicAnswer"_s), Qt::LeftButton);
    EXPECT_EQ(form->height(), 372);
    EXPECT_FALSE(
        platform::dragStarts(platform::DragVariant::TopTenth, Qt::LeftButton, {5, 70}, form->height()));
}

// Shows that the buttons pick a question by number rather than stepping: NextCommand goes from
// question 1 straight to 3. A click on a list row selects by index, so row 1 brings question 2
// with its own messages.
TEST_F(EvaluationTest, QuestionButtonsAndListShowEachQuestionWithItsMessages)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    open({"\"m1\"\r\n", "\"m2\"\r\n", "\"m3\"\r\n"});
    QTest::mouseClick(button(u"NextCommand"_s), Qt::LeftButton);
    EXPECT_EQ(child<QTextEdit>(u"TopicRichTextBox"_s)->toPlainText(), u"题目3"_s);
    EXPECT_EQ(child<QTextEdit>(u"ErrorRichTextBox"_s)->toPlainText(), u"\n\"m3\""_s);
    auto* list = child<QTreeWidget>(u"OperScoreListView"_s);
    Q_EMIT list->itemClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(child<QTextEdit>(u"AnalyRichTextBox"_s)->toPlainText(), u"解析2"_s);
    EXPECT_EQ(child<QTextEdit>(u"ErrorRichTextBox"_s)->toPlainText(), u"\n\"m2\""_s);
}

// The score list has no row chosen when the window opens. Question and
// analysis taller than their boxes open at their beginning, filled while the
// window loads and again for another question after the candidate scrolled
// down; neither box takes typing.
TEST_F(EvaluationTest, OpensWithNoRowChosenAndLongTextsAtTheirBeginning)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2, true);
    open({});
    checks::showActive(form);
    checks::expectNothingChosen(child<QTreeWidget>(u"OperScoreListView"_s));
    auto* topic = child<QTextEdit>(u"TopicRichTextBox"_s);
    auto* analysis = child<QTextEdit>(u"AnalyRichTextBox"_s);
    for (QTextEdit* box : {topic, analysis}) {
        checks::expectAtStart(box);
        // Scrolled to the end, so that a box that merely kept its position would fail the second
        // check.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    }
    QTest::mouseClick(button(u"NextCommand"_s), Qt::LeftButton);
    EXPECT_TRUE(topic->toPlainText().startsWith(u"题目3\n"_s));
    EXPECT_TRUE(analysis->toPlainText().startsWith(u"解析3\n"_s));
    for (QTextEdit* box : {topic, analysis}) {
        checks::expectAtStart(box);
        checks::expectTypingRefused(box);
    }
}

// The score list copies nothing.
TEST_F(EvaluationTest, TheScoreListCopiesNothing)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    open({});
    form->show();
    checks::expectCopyKeysCopyNothing(child<QTreeWidget>(u"OperScoreListView"_s), 1, 2);
}

// Two kinds of hover picture are compared. HomeCommand returns to picture 1 when the pointer
// reaches the form's background, while PicAnswer keeps picture 2 there and gives it up when
// EndCommand reports a move.
TEST_F(EvaluationTest, PicAnswerKeepsItsPictureOverTheBackgroundUntilItsReleaseOrEndCommand)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    open({});
    form->show();
    auto* pic = button(u"PicAnswer"_s);
    auto* home = button(u"HomeCommand"_s);
    // The question buttons lie below the collapsed window.
    QTest::mouseClick(pic, Qt::LeftButton);
    QTest::mouseMove(pic, {5, 5});
    QTest::mouseMove(home, {5, 5});
    EXPECT_EQ(pic->picture(), u"Image\\CKDAJX2.jpg"_s);
    EXPECT_EQ(home->picture(), u"Image\\ToOperBaseCC2.jpg"_s);
    QTest::mouseMove(form, {300, 360});
    EXPECT_EQ(home->picture(), u"Image\\ToOperBaseCC1.jpg"_s);
    EXPECT_EQ(pic->picture(), u"Image\\CKDAJX2.jpg"_s);
    Q_EMIT button(u"EndCommand"_s)->mouseMoved();
    EXPECT_EQ(pic->picture(), u"Image\\CKDAJX1.jpg"_s);
}

// The clipboard is emptied on the release of C with Ctrl alone held, in the two guarded boxes;
// with Shift added the text stays. The clipboard is filled again before each key, so one round
// can't pass on the emptiness left by another.
TEST_F(EvaluationTest, CtrlCEmptiesTheClipboardInTheQuestionAndAnalysisBoxesOnly)
{
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    open({});
    for (const auto& [name, guarded] :
         {std::pair{u"TopicRichTextBox"_s, true}, std::pair{u"AnalyRichTextBox"_s, true},
          std::pair{u"ErrorRichTextBox"_s, false}}) {
        QApplication::clipboard()->setText(u"kept"_s);
        QTest::keyRelease(child<QTextEdit>(name), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().isEmpty(), guarded) << name.toStdString();
    }
    QApplication::clipboard()->setText(u"kept"_s);
    QTest::keyRelease(child<QTextEdit>(u"TopicRichTextBox"_s), Qt::Key_C,
                      Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"kept"_s);
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the question or the analysis
// out, and Ctrl+C empties the clipboard in either key order, also where that
// program would put its text back once the clipboard had no owner, as a
// clipboard manager does. The grader's messages are no guarded text.
TEST_F(EvaluationTest, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    setSubject(u"CC"_s);
    addPaper(u"CC"_s, 2);
    // One log is enough: it gives question 1 a message, so that the unguarded box has text that
    // can be copied.
    open({"\"no output for the input 5\"\r\n"});
    form->show();
    const auto box = [this](const QString& name) { return [this, name] { return child<QTextEdit>(name); }; };
    fakes::expectNoCopyRoute({
        {"TopicRichTextBox", box(u"TopicRichTextBox"_s), {}, fakes::OnCtrlC::EmptiesClipboard},
        {"AnalyRichTextBox", box(u"AnalyRichTextBox"_s), {}, fakes::OnCtrlC::EmptiesClipboard},
        {"ErrorRichTextBox", box(u"ErrorRichTextBox"_s), {}, fakes::OnCtrlC::Nothing, false},
    });
}

// Closes the window by its button in mode 1 and by close() in mode 0, and compares the time put
// back: CC gets 5400 seconds either way, WL 3600 in mode 1 and 7200 in mode 0. No paper is added
// and WL_Handle is empty, so the window must also load and close without a question row.
TEST_F(EvaluationTest, EveryCloseResetsTheTimeAndPositionsAndShowsTheStartForm)
{
    struct Case {
        QString code;
        qint16 mode;
        qint32 seconds;
        bool byAltF4;
    };
    for (const Case& c : {Case{u"CC"_s, 1, 5400, false}, Case{u"CC"_s, 0, 5400, true},
                          Case{u"WL"_s, 1, 3600, false}, Case{u"WL"_s, 0, 7200, true}}) {
        SCOPED_TRACE(c.code.toStdString() + std::to_string(c.mode));
        setSubject(c.code, 7);
        auto& gm = *fx.module;
        gm.OperMode = c.mode;
        // The values differ from those expected afterwards, so a close that resets nothing would
        // be noticed.
        gm.RemainSeconds = 12;
        gm.CurChoice = 4;
        gm.CurBlank = 3;
        open({});
        form->show();
        if (c.byAltF4)
            form->close();
        else
            QTest::mouseClick(button(u"OffPicture"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        // processEvents doesn't deliver deferred deletions, so they are sent here; after that the
        // QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(gm.RemainSeconds, c.seconds);
        EXPECT_EQ(gm.CurChoice, 0);
        EXPECT_EQ(gm.CurBlank, 0);
        ASSERT_TRUE(mainWindow);
        EXPECT_TRUE(mainWindow->isVisible());
        // Hidden again, so that the next round's visibility check can't be met by this round's
        // showing.
        mainWindow->hide();
    }
}

// Exports paper 58 of CC twice: the first round replaces a link named 答案, the second the real
// folder that the first left. The archive's name joins the subject, the number padded to three
// digits and a suffix, so 58 gives CC058Ans. The files come out directly under 答案, without the
// archive's top folder, which is matched although it is written in lower case.
TEST_F(EvaluationTest, ExportReplacesTheAnswerFolderFromThePapersArchive)
{
    setSubject(u"CC"_s, 58);
    addPaper(u"CC"_s, 58);
    const QString password = fx.module->requiredSetting(simulator::quillex_setting::ArchivePassword);
    const QString archive = fx.file(u"Resour/CC058Ans.QYV"_s);
    sample::writeSetArchive(
        archive, {{u"cc058ans/"_s, {}}, {u"cc058ans/prog.c"_s, "int main(void) { return 0; }\r\n"}},
        password);
    const QString holva = fx.module->paths().holvaDir();
    const QString target = holva + u"答案"_s;
    // A link in 答案's place, to a folder that must stay as it is.
    const QString elsewhere = fx.dir.filePath(u"elsewhere"_s);
    QDir().mkpath(elsewhere);
    fx.write(u"../elsewhere/keep.txt"_s, "keep");
    QDir().mkpath(holva);
    ASSERT_TRUE(QFile::link(elsewhere, target));
    open({});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fx.dialogs.messages.clear();
        launcher.folders.clear();
        form->exportAnswers();
        // The link itself has to go. Had the export written through it, the files would have ended
        // up in elsewhere.
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_TRUE(QFileInfo(target + u"/prog.c"_s).isFile());
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, u"已创建答案文件: "_s + QDir::toNativeSeparators(target));
        EXPECT_EQ(fx.dialogs.messages[0].caption, u"VORN考试"_s);
        EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(launcher.folders, QStringList{holva});
        // Nothing else is left in HOLVA.
        EXPECT_EQ(QDir(holva).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2)
            << QDir(holva)
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                   .join(u' ')
                   .toStdString();
    }
    EXPECT_TRUE(QFileInfo(elsewhere + u"/keep.txt"_s).isFile());

    // An archive without the paper's top folder: a message, and the answers exported before stay.
    sample::writeSetArchive(archive, {{u"other/"_s, {}}, {u"other/prog.c"_s, "int x;\r\n"}}, password);
    fx.dialogs.messages.clear();
    form->exportAnswers();
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_TRUE(fx.dialogs.messages[0].text.startsWith(u"答案文件 "_s + QDir::toNativeSeparators(archive)))
        << fx.dialogs.messages[0].text.toStdString();
    EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(target + u"/prog.c"_s).isFile());
    EXPECT_EQ(QDir(holva).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);

    // A paper without an answer archive: the archive routine's "Error" ends the program.
    fx.module->PaperNumber = 59;
    fx.dialogs.messages.clear();
    // The window was opened for paper 58, so this also shows that the export takes the number from
    // the module at the time of the call. fx.ends reports whether the call ended the program.
    EXPECT_TRUE(fx.ends([this] { form->exportAnswers(); }));
    ASSERT_FALSE(fx.dialogs.messages.empty());
    EXPECT_EQ(fx.dialogs.messages.back().caption, u"Error"_s);
}
