/*
 * Drives the candidate's test window of a simulated exam, and the analysis window opened from it,
 * with a real folder on disk but recorded message boxes and program starts. The fixture stores one
 * paper row, registers the window factories and shows QyvSubjectForm, so the form has loaded and
 * asked for its folder before a test's first check. Tests then click controls or call handlers and
 * read the outcome from widget texts, from the session state in gm() and from the recorded lists.
 * ForceClose decides whether the form hides or really goes, and flush() comes before any check of
 * which windows are left after that.
 */
#include "simulator/QyvSubjectForm.h"
#include "QyvWindowFixture.h"
#include "fakes/CopyRoutes.h"
#include "fakes/OpeningChecks.h"
#include "platform/FolderWalk.h"
#include "platform/HelpViewer.h"
#include "platform/ProfileIni.h"
#include "platform/RichText.h"
#include "simulator/FrmTxt.h"
#include "simulator/PaperNames.h"
#include "simulator/QyvTipForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString rtf(const QString& text)
{
    // Latin-1 turns each byte into the character of the same value, so the RTF reaches the TEXT
    // columns without a decoding step that could alter it.
    return QString::fromLatin1(platform::plainTextToRtf(text));
}

// The test window of paper 7 over a candidate folder that a stand-in
// preparation fills, with the real bar and the analysis window.
struct SubjectFixture : QyvWindowFixture {
    // With `tall`, question and analysis texts far taller than their boxes.
    explicit SubjectFixture(const QByteArray& subject = "CC", bool prepares = true, bool tall = false)
        : QyvWindowFixture(subject), registry(fx.file(QStringLiteral("Registry.ini")))
    {
        // Every stored text passes through here, so one flag makes all six tall while each still
        // begins with its own first line, which the tests look for.
        const auto text = [tall](const QString& first) {
            return rtf(tall ? checks::tallText(first) : first);
        };
        // The session state has to stand before the window is shown below, because the form loads
        // during that call.
        gm().OperMode = 1;
        gm().OnMachineSession = 1;
        gm().PaperNumber = 7;
        // The table name carries the subject code, so "CC" gives CC_Handle. It goes in with arg()
        // because SQL placeholders can stand for values but not for identifiers.
        gm().DbConnection->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1_Handle (Copy_ID INTEGER, One_questions TEXT, "
                           "Two_questions TEXT, Three_questions TEXT, One_Analysis TEXT, "
                           "Two_Analysis TEXT, Three_Analysis TEXT)")
                .arg(gm().SubjectCode));
        // Copy_ID 7 matches the PaperNumber set above; change one and the other must follow, or
        // the row no longer belongs to the paper under test. The order of the values is questions
        // one to three, then analyses one to three.
        gm().DbConnection->exec(
            QStringLiteral("INSERT INTO %1_Handle (Copy_ID, One_questions, Two_questions, Three_questions, "
                           "One_Analysis, Two_Analysis, Three_Analysis) VALUES (7, ?, ?, ?, ?, ?, ?)")
                .arg(gm().SubjectCode),
            {text(QStringLiteral("第一题：程序填空")), text(QStringLiteral("第二题：程序改错")),
             text(QStringLiteral("第三题：程序设计")), text(QStringLiteral("解析一")),
             text(QStringLiteral("解析二")), text(QStringLiteral("解析三"))});
        // Registering only stores a factory, which captures this fixture; all of them must be in
        // place before the first show.
        registerWindow(QStringLiteral("QyvTipForm"),
                       [this] { return new simulator::QyvTipForm(services()); });
        registerWindow(QStringLiteral("FrmTxt"), [this] { return new simulator::FrmTxt(services()); });
        standIn(QStringLiteral("QyvAboutFrm"));
        // The flag is captured by value in both lambdas, since the constructor's parameter is gone
        // once the constructor returns while the factory and the callback live on. An empty
        // optional tells the form that the folder could not be prepared.
        registerWindow(QStringLiteral("QyvSubjectForm"), [this, prepares] {
            return new simulator::QyvSubjectForm({services(), walk, registry, [this, prepares] {
                                                      ++prepared;
                                                      return prepares ? prepare()
                                                                      : std::optional<simulator::FileTimes>();
                                                  }});
        });
        // The main window starts hidden, so a test that later finds it visible knows that
        // something brought it back.
        windows.hide(QStringLiteral("QyvMain"));
        windows.show(QStringLiteral("QyvSubjectForm"));
    }

    // Used both to fill the folder and to state expected paths, so the two cannot drift apart.
    QString folder()
    {
        return fx.dir.filePath(QStringLiteral("home/HOLVA/"))
               + simulator::candidateFolderName(gm().TicketNumber);
    }
    std::optional<simulator::FileTimes> prepare()
    {
        QDir().mkpath(folder());
        for (const char* name : {"blank.c", "modi.c", "prog.c"}) {
            const QString path = folder() + u'/' + QString::fromLatin1(name);
            platform::writeWholeFile(path, "int main(void) { return 0; }\r\n");
            // The first entry is the access time, the second the modification time, here both 1000
            // seconds after the epoch. With a fixed old time a later save is sure to differ,
            // whereas files written in quick succession could share a clock tick.
            const timespec times[2] = {{1000, 0}, {1000, 0}};
            ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        }
        // The times are taken after the files have been set back, so the result describes the
        // untouched state. Taken earlier, it would hold the moment of writing and no longer match
        // the files on disk.
        return simulator::folderFileTimes(walk, folder());
    }
    simulator::QyvSubjectForm* form()
    {
        return window<simulator::QyvSubjectForm>(QStringLiteral("QyvSubjectForm"));
    }
    QString question() { return child<QTextEdit>(form(), "DBRichTextBox")->toPlainText(); }
    QStringList captions()
    {
        // The marks are brought up to date first, so the texts reflect the folder as it is now.
        // Some tests call this for the refresh alone and drop the list.
        form()->refreshDoneMarks();
        QStringList out;
        for (int i = 0; i < 3; ++i)
            out << form()->launchItem(i)->text();
        return out;
    }
    void writeRegistry(const QString& vsCommonDir)
    {
        // Key path and value name are joined into one entry name under a single section. The
        // launch test calls this with the form already open, so a new value has to take effect at
        // the next click.
        fx.write(
            QStringLiteral("Registry.ini"),
            "[Registry]\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup\\VsCommonDir="
                + QFile::encodeName(vsCommonDir) + "\r\n");
    }

    platform::FolderWalk walk;
    platform::RegistryStandIn registry;
    // Counts how often the form asked for its folder; one load is expected to ask exactly once.
    int prepared = 0;
};

}  // namespace

TEST(QyvSubjectForm, LoadShowsQuestionOneBesideTheBar)
{
    SubjectFixture f;
    auto* form = f.form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(f.prepared, 1);
    EXPECT_TRUE(f.visible(QStringLiteral("QyvTipForm")));
    // The whole title is compared, including the blank after the ticket number.
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("VORNQuillex 模拟考试系统－姓名：练习者，准考证号：2458372946182573 "));
    EXPECT_EQ(f.question(), QStringLiteral("第一题：程序填空"));
    // Question numbers count from 1, while the launch items count from 0: question 3 goes with
    // launchItem(2).
    EXPECT_EQ(f.gm().OperQuestionNo, 1);
    // The two arrays run in parallel: the button at an index must show the kind at the same index.
    const char* const buttons[] = {"BasicOperation", "Simpleapplication", "Synapplication"};
    const char16_t* const kinds[] = {u"程序填空题", u"程序改错题", u"程序设计题"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.child<QPushButton>(form, buttons[i])->text(), QString::fromUtf16(kinds[i]));
    EXPECT_EQ(f.child<QPushButton>(form, "Simpleapplication")->geometry(), QRect(384, 16, 99, 33));
    EXPECT_EQ(f.child<QLabel>(form, "TestDirLabel")->toolTip(), f.folder());
    QTest::mouseClick(f.child<QPushButton>(form, "Synapplication"), Qt::LeftButton);
    EXPECT_EQ(f.question(), QStringLiteral("第三题：程序设计"));
    EXPECT_EQ(f.gm().OperQuestionNo, 3);
    // No file has been touched since the preparation, so all three count as not done.
    EXPECT_EQ(f.captions(),
              (QStringList{QStringLiteral("blank.c（未做题）"), QStringLiteral("modi.c（未做题）"),
                           QStringLiteral("prog.c（未做题）")}));
    EXPECT_TRUE(f.fx.dialogs.messages.empty());
}

TEST(QyvSubjectForm, ASubjectOfOneQuestionShowsOneButtonInTheMiddle)
{
    SubjectFixture f("WL");
    auto* form = f.form();
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("VORN三级网络技术 模拟考试系统－姓名：练习者，准考证号：3572846195720486"));
    auto* one = f.child<QPushButton>(form, "BasicOperation");
    EXPECT_EQ(one->text(), QStringLiteral("程序设计题"));
    // 384 is the x of the middle button when a subject has three questions; here the first button
    // has moved into that place.
    EXPECT_EQ(one->x(), 384);
    EXPECT_FALSE(f.child<QPushButton>(form, "Simpleapplication")->isVisible());
    EXPECT_FALSE(f.child<QPushButton>(form, "Synapplication")->isVisible());
    // The last .C file decides item 0; items 1 and 2 stay.
    EXPECT_EQ(f.captions(),
              (QStringList{QStringLiteral("prog.c（未做题）"), QStringLiteral("新建工程（未做题）"),
                           QStringLiteral("新建工程（未做题）")}));
}

TEST(QyvSubjectForm, ASavedFileIsMarkedWhenTheMenuOpens)
{
    SubjectFixture f;
    const QString modi = f.folder() + QStringLiteral("/modi.c");
    // Only the modification time moves, from 1000 to 2000; the access time stays, so the mark must
    // come from the former.
    const timespec saved[2] = {{1000, 0}, {2000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(modi).constData(), saved, 0), 0);
    auto* menu = f.form()->menuBar()->findChild<QMenu*>(QStringLiteral("TestSubject"));
    ASSERT_NE(menu, nullptr);
    // Qt sends this signal just before a menu pops up. Emitting it by hand checks the connection
    // itself, without captions() doing the refresh and without opening a popup.
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(f.form()->launchItem(1)->text(), QStringLiteral("modi.c（已做题）"));
    // blank.c still has its time of 1000, which shows that files are judged one by one.
    EXPECT_EQ(f.form()->launchItem(0)->text(), QStringLiteral("blank.c（未做题）"));
}

TEST(QyvSubjectForm, LaunchStartsTheToolOrShowsTheInstallBox)
{
    SubjectFixture f;
    // The blank in the folder name is deliberate: a command line split at blanks would break both
    // the program path and the file argument.
    const QString root = f.fx.dir.filePath(QStringLiteral("exam tools/VS98"));
    // The registry value supplies the part up to Common; the form has to add the rest of this path
    // itself.
    const QString tool = root + QStringLiteral("/Common/MSDev98/Bin/MSDEV.EXE");
    // No registry value: the install box for every item.
    f.captions();
    f.form()->Launch_Click(0);
    ASSERT_EQ(f.fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.fx.dialogs.messages[0].text,
              QStringLiteral("您未正确安装Visual C++ 6.0程序!\r\n请安装，否则不能正常做题。"));
    EXPECT_EQ(f.fx.dialogs.messages[0].caption, QStringLiteral("安装提示"));
    EXPECT_EQ(f.fx.dialogs.messages[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(f.launcher.started.empty());

    // The value names a folder without the tool: the same box.
    f.writeRegistry(root + QStringLiteral("/Common"));
    f.form()->Launch_Click(1);
    EXPECT_EQ(f.fx.dialogs.messages.size(), 2u);
    EXPECT_TRUE(f.launcher.started.empty());

    // With the tool there: the file is one argument, blanks and all.
    QDir().mkpath(QFileInfo(tool).absolutePath());
    // The content hardly matters, since the launcher records the start; what changes the outcome
    // is that the file now exists.
    platform::writeWholeFile(tool, "#!/bin/sh\n");
    f.form()->Launch_Click(1);
    ASSERT_EQ(f.launcher.started.size(), 1u);
    EXPECT_EQ(f.launcher.started[0].program, tool);
    EXPECT_EQ(f.launcher.started[0].arguments, QStringList{f.folder() + QStringLiteral("/modi.c")});
    // With a file as argument no working folder is given, unlike the start without a file below.
    EXPECT_TRUE(f.launcher.started[0].workingDir.isEmpty());

    // 新建工程: the tool with no file, in the candidate folder.
    QFile::remove(f.folder() + QStringLiteral("/prog.c"));
    // The caption is set by hand because the item still names the file just removed. The refresh
    // on the next line finds no prog.c to put back.
    f.form()->launchItem(2)->setText(QStringLiteral("新建工程（未做题）"));
    f.captions();
    f.form()->Launch_Click(2);
    ASSERT_EQ(f.launcher.started.size(), 2u);
    EXPECT_TRUE(f.launcher.started[1].arguments.isEmpty());
    EXPECT_EQ(f.launcher.started[1].workingDir, f.folder() + u'/');

    // A tool that does not start is not installed as far as the candidate can tell.
    f.launcher.succeed = false;
    // The tool is still on disk, so this third box comes from the failed start and not from a
    // missing file.
    f.form()->Launch_Click(0);
    EXPECT_EQ(f.fx.dialogs.messages.size(), 3u);
}

TEST(QyvSubjectForm, HelpAboutAndTheCandidateFolder)
{
    SubjectFixture f;
    // No help page exists yet, so the click must end in a message that names the page for the
    // subject code.
    f.form()->Help_One_Click();
    ASSERT_EQ(f.fx.dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.fx.dialogs.messages[0].text.endsWith(QStringLiteral("CC.html")));

    f.fx.write(QStringLiteral("Help/CC.html"),
               "<html><head><title>帮助</title></head><body>说明</body></html>");
    f.form()->Help_One_Click();
    // The viewer is not looked up by a window name as the forms are, so it is searched for among
    // the application's top-level widgets.
    platform::HelpViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<platform::HelpViewer*>(w))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("说明")));
    viewer->close();

    f.form()->menuBar()->findChild<QAction*>(QStringLiteral("Help_Two"))->trigger();
    EXPECT_TRUE(f.visible(QStringLiteral("QyvAboutFrm")));

    QTest::mouseClick(f.child<QLabel>(f.form(), "TestDirLabel"), Qt::LeftButton);
    QTest::mouseClick(f.child<QLabel>(f.form(), "Label1"), Qt::LeftButton);
    // Both labels lead to the same folder, one entry for each click.
    EXPECT_EQ(f.launcher.folders, (QStringList{f.folder(), f.folder()}));
}

TEST(QyvSubjectForm, TheCloseBoxOnlyHidesTheWindow)
{
    SubjectFixture f;
    f.form()->close();
    EXPECT_TRUE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_FALSE(f.form()->isVisible());
    auto* bar = f.window<simulator::QyvTipForm>(QStringLiteral("QyvTipForm"));
    // The bar must learn of the hiding: its caption now offers to show the window, and the click
    // below does so.
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("LabelM"))->text(), QStringLiteral("H"));
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("ShowPicture"))->text(), QStringLiteral("显示窗体"));
    bar->ShowPicture_Click();
    EXPECT_TRUE(f.form()->isVisible());

    // Closed with ForceClose set, it goes and takes the bar with it.
    f.gm().ForceClose = -1;
    f.windows.unload(QStringLiteral("QyvSubjectForm"));
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
    // The flag is back at 0 after use; left set, it would make the next test window go for good at
    // its close box.
    EXPECT_EQ(f.gm().ForceClose, 0);
}

TEST(QyvSubjectForm, AFolderThatCannotBePreparedClosesTheTest)
{
    SubjectFixture f("CC", false);
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvSubjectForm")));
    EXPECT_FALSE(f.loaded(QStringLiteral("QyvTipForm")));
    // The fixture hid this window, so the failed load must have shown it again; otherwise the
    // candidate would be left with no window.
    EXPECT_TRUE(f.visible(QStringLiteral("QyvMain")));
    EXPECT_EQ(f.gm().ForceClose, 0);
}

TEST(QyvSubjectForm, CtrlCEmptiesTheClipboardAndTheQuestionBoxKeepsNoFocus)
{
    SubjectFixture f;
    auto* box = f.child<QTextEdit>(f.form(), "DBRichTextBox");
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    // Known text goes in first, so that an empty clipboard afterwards proves it was cleared.
    QApplication::clipboard()->setText(QStringLiteral("copied"));
    // Only the release is sent, so the clearing cannot depend on a press seen before it. The event
    // goes straight to the box, which needs no focus for that.
    QTest::keyRelease(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // A press over the box takes no selection.
    QTest::mouseDClick(box->viewport(), Qt::LeftButton);
    EXPECT_FALSE(box->textCursor().hasSelection());
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the question or its analysis
// out, and Ctrl+C empties the clipboard in either key order, also where that
// program would put its text back once the clipboard had no owner, as a
// clipboard manager does. The question box never has the focus: the window's
// keys go to Text1.
TEST(QyvSubjectForm, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    SubjectFixture f;
    // Each entry gives a name, a way to reach the box, a way to reach the widget that receives the
    // keys, and what Ctrl+C must do. The key target is left empty for the analysis window.
    fakes::expectNoCopyRoute({
        {"QyvSubjectForm.DBRichTextBox", [&f] { return f.child<QTextEdit>(f.form(), "DBRichTextBox"); },
         [&f] { return f.child<QLineEdit>(f.form(), "Text1"); }, fakes::OnCtrlC::EmptiesClipboard},
        {"FrmTxt.DQTRichTxt",
         [&f]() -> QTextEdit* {
             // The analysis window does not exist until its menu action runs, so the lookup opens
             // it first and yields null if that failed.
             f.form()->menuBar()->findChild<QAction*>(QStringLiteral("DQTJX"))->trigger();
             auto* txt = f.window<simulator::FrmTxt>(QStringLiteral("FrmTxt"));
             return txt ? txt->analysisBox() : nullptr;
         },
         {},
         fakes::OnCtrlC::EmptiesClipboard},
    });
}

// A question taller than its box opens at its beginning, filled while the
// window loads and again for another question after the candidate scrolled
// down; so does the analysis window; neither box takes typing.
TEST(QyvSubjectForm, LongQuestionAndAnalysisOpenAtTheirBeginningAndTakeNoTyping)
{
    SubjectFixture f("CC", true, true);
    checks::showActive(f.form());
    auto* box = f.child<QTextEdit>(f.form(), "DBRichTextBox");
    checks::expectAtStart(box);
    // Scrolled to the end first, as a box that never moved would pass the next check for the start
    // without proving anything.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QTest::mouseClick(f.child<QPushButton>(f.form(), "Synapplication"), Qt::LeftButton);
    EXPECT_TRUE(f.question().startsWith(QStringLiteral("第三题：程序设计\n")));
    checks::expectAtStart(box);
    checks::expectTypingRefused(box);

    f.form()->menuBar()->findChild<QAction*>(QStringLiteral("DQTJX"))->trigger();
    auto* txt = f.window<simulator::FrmTxt>(QStringLiteral("FrmTxt"));
    ASSERT_NE(txt, nullptr);
    checks::showActive(txt);
    // Question 3 was chosen above, so its analysis must open; the line break shows that more text
    // follows the first line.
    EXPECT_TRUE(txt->analysisBox()->toPlainText().startsWith(QStringLiteral("解析三\n")));
    checks::expectAtStart(txt->analysisBox());
    checks::expectTypingRefused(txt->analysisBox());
}

TEST(FrmTxt, KeepsTheAnalysisItOpenedWith)
{
    SubjectFixture f;
    auto* analysis = f.form()->menuBar()->findChild<QAction*>(QStringLiteral("DQTJX"));
    analysis->trigger();
    auto* txt = f.window<simulator::FrmTxt>(QStringLiteral("FrmTxt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(txt->pos(), simulator::FrmTxt::designPlace());
    EXPECT_EQ(txt->size(), QSize(459, 362));
    EXPECT_EQ(txt->windowTitle(), QStringLiteral("VORN模拟考试软件"));
    EXPECT_EQ(txt->analysisBox()->toPlainText(), QStringLiteral("解析一"));
    // Moving to question 2 leaves the open window alone: the same object still shows the first
    // analysis, even after the action runs again.
    QTest::mouseClick(f.child<QPushButton>(f.form(), "Simpleapplication"), Qt::LeftButton);
    analysis->trigger();
    EXPECT_EQ(f.window<simulator::FrmTxt>(QStringLiteral("FrmTxt")), txt);
    EXPECT_EQ(txt->analysisBox()->toPlainText(), QStringLiteral("解析一"));

    QApplication::clipboard()->setText(QStringLiteral("copied"));
    // With everything selected, an ordinary copy would put the analysis on the clipboard. Empty is
    // the only passing result, so the earlier text must go as well.
    txt->analysisBox()->selectAll();
    QTest::keyClick(txt->analysisBox(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    f.click(txt, "PicReturn");
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("FrmTxt")));
    // Once the old window is gone, the action builds a new one, which takes the analysis of the
    // question now chosen, the second.
    analysis->trigger();
    EXPECT_EQ(f.window<simulator::FrmTxt>(QStringLiteral("FrmTxt"))->analysisBox()->toPlainText(),
              QStringLiteral("解析二"));
}

TEST(FrmTxt, GoesWithItsTestSoThatTheNextTestShowsItsOwnAnalysis)
{
    SubjectFixture f;
    f.form()->menuBar()->findChild<QAction*>(QStringLiteral("DQTJX"))->trigger();
    ASSERT_TRUE(f.loaded(QStringLiteral("FrmTxt")));
    // With the flag set, unloading really ends the test window, and the analysis window must go
    // too. Since an open one keeps its text, it would otherwise show this paper's analysis in the
    // next test.
    f.gm().ForceClose = -1;
    f.windows.unload(QStringLiteral("QyvSubjectForm"));
    f.flush();
    EXPECT_FALSE(f.loaded(QStringLiteral("FrmTxt")));
}
