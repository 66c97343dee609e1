/*
 * Drives the practice window by clicking its child widgets by object name, then checks what it
 * displays, which message boxes and tool starts it asks for, and what the question row holds
 * afterwards. Case loops build a new PracticeFixture per pass, so no dialog, launch or field value
 * carries over. Order matters: field values, picture files and bank damage are put in place before
 * practice() yields the loaded window, and a scripted answer is queued before the click that
 * raises its box. The results are read from the fixture's recorders for dialogs, launches, windows
 * and rich texts, or straight from the database.
 */
#include "DamagedBank.h"
#include "PracticeWindowFixture.h"

#include "fakes/OpeningChecks.h"
#include "media/EditNotesForm.h"
#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "onmachine/Ansparse.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// Returns the first visible notes editor, or null when there is none. Qt lists hidden top-level
// widgets too, so without the visibility check an editor that was closed but not yet destroyed
// could be returned.
media::EditNotesForm* openEditor()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<media::EditNotesForm*>(top); e && e->isVisible())
            return e;
    return nullptr;
}

}  // namespace

TEST(ExerOperSubjectForm, LoadShowsBarPreparesFolderAndShowsQuestionOne)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    EXPECT_EQ(w->objectName(), QStringLiteral("ExerOperSubjectForm"));
    // value(0) yields an empty string for an empty log, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(fx.windows.log.value(0), QStringLiteral("show TipForm"));
    EXPECT_EQ(fx.prepared, 1);
    // Comparing the whole list also proves that loading fills the question box exactly once, with
    // question 1 of set 5.
    EXPECT_EQ(fx.richTexts, QStringList{QStringLiteral("tm1 5")});
    EXPECT_EQ(fx.module->OperQuestionNo, 1);
    EXPECT_EQ(fx.label(w, "TestDirLabel")->text(), QDir::toNativeSeparators(fx.tmp.filePath(QStringLiteral("HOLVA/00000000"))));
    // isVisibleTo(w) tells whether a child would show if the window did, so these checks hold
    // although this test never shows the window.
    for (const char* hidden : {"prog1", "prog2", "prog3", "NotesAddPic", "NotesDelPic", "NotesViewPic"})
        EXPECT_FALSE(fx.label(w, hidden)->isVisibleTo(w)) << hidden;
    fx.click(w, "Oper3Button");
    EXPECT_EQ(fx.richTexts.last(), QStringLiteral("tm3 5"));
    EXPECT_EQ(w->findChild<QTextEdit*>(QStringLiteral("DBRichTextBox"))->textCursor().position(), 0);
    EXPECT_EQ(fx.module->OperQuestionNo, 3);
}

// Filled while the window loads and again while it is on screen after the
// candidate scrolled down: a question taller than its box opens at its
// beginning each time, and the box takes no typing.
TEST(ExerOperSubjectForm, ALongQuestionOpensAtItsBeginningAndTakesNoTyping)
{
    PracticeFixture fx;
    // Both texts must be stored before practice(), because the window reads question 1 while it
    // loads.
    for (const char* field : {"TM1", "TM2"})
        fx.setField(5, field, checks::tallText(QString::fromLatin1(field)));
    auto* w = fx.practice();
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("DBRichTextBox"));
    checks::showActive(w);
    checks::expectAtStart(box);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("TM1\n")));
    // Scrolling to the end first gives the next check its meaning: a box still at the top would
    // pass even if changing the question never reset the position.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    fx.click(w, "Oper2Button");
    checks::expectAtStart(box);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("TM2\n")));
    checks::expectTypingRefused(box);
}

// Hiding must leave the window alive, since the bar's button has to show the same window again.
// Both ways of closing are tried, and the bar's state goes from H to S and back to H.
TEST(ExerOperSubjectForm, CloseRequestHidesAndPutsTheBarIntoItsHiddenState)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    w->show();
    // close() returns false when the widget refuses the close event, so the window ends up hidden
    // without having been closed.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(fx.bar());
    // The model and the label are checked separately, as a changed model alone would not prove
    // that the bar was redrawn.
    EXPECT_EQ(fx.bar()->model().labelM(), QStringLiteral("H"));
    EXPECT_EQ(fx.label(fx.bar(), "LabelM")->text(), QStringLiteral("H"));
    // The bar's show button brings it back.
    fx.click(fx.bar(), "ShowPicture");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fx.bar()->model().labelM(), QStringLiteral("S"));
    // The close picture does the same as a close request.
    fx.click(w, "OffPicture");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fx.bar()->model().labelM(), QStringLiteral("H"));
}

// Checks both sides of the limit: set 30 opens the movie window without a message, while set 31
// gets one message and no movie window.
TEST(ExerOperSubjectForm, MovieForSetThirtyRefusalForThirtyOne)
{
    for (int set : {30, 31}) {
        SCOPED_TRACE(set);
        PracticeFixture fx;
        fx.module->TopicID = set;
        auto* w = fx.practice();
        fx.click(w, "Oper2Button");
        fx.click(w, "VideoPicture");
        if (set == 30) {
            EXPECT_TRUE(fx.dialogs.messages.empty());
            EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show Videoparse")));
        } else {
            // The size is asserted, not just expected, because the following lines index the first
            // message.
            ASSERT_EQ(fx.dialogs.messages.size(), 1u);
            EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("考试系统只提供前30套视频，其他解题方法可参考以上视频！"));
            EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
            EXPECT_EQ(fx.dialogs.messages[0].icon, platform::MsgIcon::Information);
            EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("show Videoparse")));
        }
    }
}

// Null and empty fields count as no note, but two blanks count as one, so the field must not be
// trimmed before the test. The add item is offered in all four cases; the delete and view items
// appear only with a note.
TEST(ExerOperSubjectForm, NotesMenuFollowsTheField)
{
    const struct {
        const char* name;
        std::optional<QString> value;
        bool note;
    } rows[] = {{"Null", std::nullopt, false},
                {"empty", QString(), false},
                {"blanks", QStringLiteral("  "), true},
                {"note", media::composeStudyNote(QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("b")), true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PracticeFixture fx;
        fx.setField(5, "NOTES1", r.value);
        auto* w = fx.practice();
        fx.click(w, "NotesPic");
        EXPECT_TRUE(fx.label(w, "NotesAddPic")->isVisibleTo(w));
        EXPECT_EQ(fx.label(w, "NotesDelPic")->isVisibleTo(w), r.note);
        EXPECT_EQ(fx.label(w, "NotesViewPic")->isVisibleTo(w), r.note);
    }
}

// With no note stored, the add item opens the editor. The proposed name is built from set 5 and
// question 1 and ends with a blank, which is part of the expected text.
TEST(ExerOperSubjectForm, AddItemProposesTheNameAndOpensTheEditor)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    fx.click(w, "NotesPic");
    fx.click(w, "NotesAddPic");
    auto* editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->notesName()->text(), QStringLiteral("第5 套 第1 题 "));
    editor->close();
    fx.flush();
    EXPECT_FALSE(fx.label(w, "NotesAddPic")->isVisibleTo(w));
}

// Once a note exists, the add item turns into the delete item and asks for confirmation. The menu
// closes after either answer, but only Yes changes the field.
TEST(ExerOperSubjectForm, DeletingANoteAsksFirst)
{
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        PracticeFixture fx;
        // The two picture files have to exist before the window loads them, so that pictureOf can
        // later tell the add picture from the modify picture.
        fx.writePictures({QStringLiteral("res\\NotesAdd-1.bmp"), QStringLiteral("res\\NotesModify-1.bmp")});
        const QString note = media::composeStudyNote(QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("b"));
        fx.setField(5, "NOTES1", note);
        auto* w = fx.practice();
        fx.click(w, "NotesPic");
        fx.dialogs.answers = {answer};
        fx.click(w, "NotesAddPic");
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("确定要删除这条笔记吗？"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("Kavrin模拟软件"));
        EXPECT_EQ(fx.dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(fx.dialogs.messages[0].defaultButton, 1);
        EXPECT_FALSE(fx.label(w, "NotesAddPic")->isVisibleTo(w));
        const auto stored = media::SetRowFields(*fx.module->DbConnection, QStringLiteral("TWO_C_SJT"))
                                .read(5, QStringLiteral("NOTES1"))
                                .value();
        // After Yes the read must give a value holding empty text, not nullopt: an empty optional
        // would not compare equal here. After No the note must come back unchanged.
        EXPECT_EQ(stored, std::optional<QString>(answer == MsgAnswer::Yes ? QString() : note));
        // Opened again the menu shows what the field now holds.
        fx.click(w, "NotesPic");
        EXPECT_EQ(fx.label(w, "NotesViewPic")->isVisibleTo(w), answer == MsgAnswer::No);
        EXPECT_EQ(fx.label(w, "NotesDelPic")->isVisibleTo(w), answer == MsgAnswer::No);
        EXPECT_EQ(fx.pictureOf(fx.label(w, "NotesAddPic")),
                  answer == MsgAnswer::Yes ? QStringLiteral("res\\NotesAdd-1.bmp") : QStringLiteral("res\\NotesModify-1.bmp"));
    }
}

TEST(ExerOperSubjectForm, FailedNoteDeleteSaysWhyAndKeepsTheNote)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* reason;
    };
    // The two cases fail differently. With query_only set, SQLite rejects the write itself; with
    // the row deleted, an update would simply match nothing, which SQL does not treat as an error,
    // so that case needs its own detection.
    const Case cases[] = {
        {"read-only database", "PRAGMA query_only = 1", "没有写入权限"},
        {"row gone", "DELETE FROM TWO_C_SJT WHERE TH = 5", "题库中没有第 5 套题目的记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeFixture fx;
        const QString note =
            media::composeStudyNote(QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("b"));
        fx.setField(5, "NOTES1", note);
        auto* w = fx.practice();
        fx.click(w, "NotesPic");
        // The damage is done after the menu has opened, so the window has already found the note
        // and offers to delete it. Only the write that follows the confirmation fails.
        ASSERT_TRUE(fx.module->DbConnection->query(QString::fromUtf8(c.setup)).ok());
        fx.dialogs.answers = {MsgAnswer::Yes};
        fx.click(w, "NotesAddPic");
        // The first message is the confirmation and the second reports the failure.
        ASSERT_EQ(fx.dialogs.messages.size(), 2u);
        const auto& box = fx.dialogs.messages[1];
        // In words only: no statement, no SQLite message.
        EXPECT_EQ(box.text, QStringLiteral("笔记删除失败：") + QString::fromUtf8(c.reason));
        EXPECT_EQ(box.caption, QStringLiteral("Kavrin模拟软件"));
        // query_only stays in force on the connection until it is reset. In the other case this
        // changes nothing.
        fx.module->DbConnection->query(QStringLiteral("PRAGMA query_only = 0"));
        // The deleted row has no field left to compare, so only the read-only case checks that the
        // note survived.
        if (QString::fromUtf8(c.name) != QLatin1String("row gone")) {
            const auto stored = media::SetRowFields(*fx.module->DbConnection, QStringLiteral("TWO_C_SJT"))
                                    .read(5, QStringLiteral("NOTES1"))
                                    .value();
            EXPECT_EQ(stored, std::optional<QString>(note));
        }
    }
}

// The choice between adding and deleting is made when the menu opens and is not made again at the
// click. The confirmation box therefore appears, and no editor opens, although the field is null
// by then.
TEST(ExerOperSubjectForm, AddItemActsOnWhatTheLastRefreshFound)
{
    PracticeFixture fx;
    fx.setField(5, "NOTES1", QStringLiteral("x"));
    auto* w = fx.practice();
    fx.click(w, "NotesPic");
    // The note goes away behind the open menu: the item still deletes.
    fx.setField(5, "NOTES1", std::nullopt);
    fx.dialogs.answers = {MsgAnswer::No};
    fx.click(w, "NotesAddPic");
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("确定要删除这条笔记吗？"));
    EXPECT_FALSE(openEditor());
}

// The set number in the proposed name is picked up when question 1 is shown, not when the editor
// opens. The window loads question 1 under set 5; after TopicID becomes 30, questions 3 and 2
// still propose set 5, and only showing question 1 again switches the name to set 30.
TEST(ExerOperSubjectForm, ProposedNameTakesTheSetWhenQuestionOneWasShown)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    // Shows a question, opens the editor through the notes menu and returns the proposed name, or
    // an empty string if no editor appeared, which fails the comparison. The editor is closed and
    // flushed before returning so that the next call cannot find the old one.
    const auto proposed = [&](const char* question) {
        fx.click(w, question);
        fx.click(w, "NotesPic");
        fx.click(w, "NotesAddPic");
        media::EditNotesForm* editor = openEditor();
        const QString name = editor ? editor->notesName()->text() : QString();
        if (editor)
            editor->close();
        fx.flush();
        return name;
    };
    fx.module->TopicID = 30;
    EXPECT_EQ(proposed("Oper3Button"), QStringLiteral("第5 套 第3 题 "));
    EXPECT_EQ(proposed("Oper2Button"), QStringLiteral("第5 套 第2 题 "));
    EXPECT_EQ(proposed("Oper1Button"), QStringLiteral("第30 套 第1 题 "));
}

TEST(ExerOperSubjectForm, HeldButtonKeepsItsPressedPicture)
{
    PracticeFixture fx;
    fx.writePictures({QStringLiteral("res\\img\\程序填空题1-2.bmp"), QStringLiteral("res\\img\\程序填空题2-2.bmp")});
    auto* w = fx.practice();
    w->show();
    QLabel* button = fx.label(w, "Oper1Button");
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(fx.pictureOf(button), QStringLiteral("res\\img\\程序填空题2-2.bmp"));
    // Moving inside the button while it is held must not swap the pressed picture for another;
    // only the release does that.
    QTest::mouseMove(button, QPoint(5, 5));
    EXPECT_EQ(fx.pictureOf(button), QStringLiteral("res\\img\\程序填空题2-2.bmp"));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(fx.pictureOf(button), QStringLiteral("res\\img\\程序填空题1-2.bmp"));
}

// Each row names the menu item, the folder below the temporary directory and the file the tool
// must receive. Mode 0 leads to HOLVA/00000000 and mode 1 to HOLVA/36012347, so the third row
// expects HOLVA/36012347/modi1.c.
TEST(ExerOperSubjectForm, FileItemsStartTheToolOnTheCandidateFolder)
{
    const struct {
        const char* name;
        qint32 examMode;
        const char* item;
        const char* folder;
        const char* file;
    } rows[] = {{"practice blank", 0, "prog1", "HOLVA/00000000", "blank1.c"},
                {"practice prog without prog1.c", 0, "prog3", "HOLVA/00000000", "proj1.c"},
                {"mock test modi", 1, "prog2", "HOLVA/36012347", "modi1.c"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PracticeFixture fx;
        // The file's whole content is the tool's path. It is closed before the click so that the
        // bytes are on disk when the window looks for the tool.
        QFile ini(QDir(fx.programDir()).filePath(QStringLiteral("ToolPath.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("/opt/vc/MSDEV.EXE");
        ini.close();
        auto* w = fx.practice();
        // The mode is set after the window has loaded, so the folder has to be worked out at the
        // click rather than remembered from loading.
        fx.module->ExamMode = r.examMode;
        w->show();
        w->toolLaunch().activate();  // what the window's activation does
        fx.click(w, "MenuPic");
        EXPECT_TRUE(fx.label(w, r.item)->isVisibleTo(w));
        fx.click(w, r.item);
        ASSERT_EQ(fx.launcher.started.size(), 1u);
        EXPECT_EQ(fx.launcher.started[0].program, QStringLiteral("/opt/vc/MSDEV.EXE"));
        EXPECT_EQ(fx.launcher.started[0].arguments,
                  QStringList{fx.tmp.filePath(QString::fromLatin1(r.folder) + QLatin1Char('/') + QLatin1String(r.file))});
        EXPECT_FALSE(fx.label(w, r.item)->isVisibleTo(w));
        fx.module->ExamMode = 0;
    }
}

TEST(ExerOperSubjectForm, AnalysisViewerShowsTheAnalysisOfTheQuestionOnView)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    fx.click(w, "Oper2Button");
    fx.click(w, "Picture3");
    EXPECT_EQ(fx.richTexts.last(), QStringLiteral("px2"));
    QWidget* viewer = nullptr;
    // The viewer is a top-level window of its own, so it is searched for by object name among the
    // visible ones and not among the children of w.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Ansparse") && top->isVisible())
            viewer = top;
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("答案解析"));
    EXPECT_EQ(viewer->findChild<QTextEdit*>(QStringLiteral("AnsparseRTB"))->textCursor().position(), 0);
    EXPECT_EQ(viewer->size(), QSize(595, 402));
    // The tolerance is the horizontal plus the vertical distance between the centres: 10 across
    // and 20 down still passes, 20 and 20 does not. The frame is included in the window's
    // geometry.
    EXPECT_LE((viewer->frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 30);
    // For subject T, the numbers 0 and 4 lie outside the three questions and fall back to PX3.
    // Subject O gives INTERNETPX for 5, and L gives an empty name for 6.
    EXPECT_EQ(onmachine::Ansparse::analysisField(QStringLiteral("T"), 0), QStringLiteral("PX3"));
    EXPECT_EQ(onmachine::Ansparse::analysisField(QStringLiteral("T"), 4), QStringLiteral("PX3"));
    EXPECT_EQ(onmachine::Ansparse::analysisField(QStringLiteral("O"), 5), QStringLiteral("INTERNETPX"));
    EXPECT_EQ(onmachine::Ansparse::analysisField(QStringLiteral("L"), 6), QString());
}

// An analysis taller than the viewer's box opens at its beginning, also when
// the viewer shows the next question's analysis after the candidate scrolled
// down; the box takes no typing.
TEST(ExerOperSubjectForm, ALongAnalysisOpensAtItsBeginningAndTakesNoTyping)
{
    PracticeFixture fx;
    for (const char* field : {"PX1", "PX2"})
        fx.setField(5, field, checks::tallText(QString::fromLatin1(field)));
    auto* w = fx.practice();
    // Declared outside the loop so that the typing check at the end works on the box of the last
    // question shown.
    QTextEdit* box = nullptr;
    for (const char* question : {"Oper1Button", "Oper2Button"}) {
        SCOPED_TRACE(question);
        fx.click(w, question);
        fx.click(w, "Picture3");
        QWidget* viewer = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Ansparse") && top->isVisible())
                viewer = top;
        ASSERT_TRUE(viewer);
        checks::showActive(viewer);
        box = viewer->findChild<QTextEdit*>(QStringLiteral("AnsparseRTB"));
        checks::expectAtStart(box);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    }
    checks::expectTypingRefused(box);
}

// In mode 1 the label keeps showing the practice folder while the label and the button open the
// HOLVA/36012347 folder. Back in mode 0, the button opens the practice folder again without the
// window being reloaded.
TEST(ExerOperSubjectForm, FolderLabelAndFolderButton)
{
    PracticeFixture fx;
    fx.module->ExamMode = 1;
    auto* w = fx.practice();
    const QString practiceFolder = QDir::toNativeSeparators(fx.tmp.filePath(QStringLiteral("HOLVA/00000000")));
    QLabel* label = fx.label(w, "TestDirLabel");
    EXPECT_EQ(label->text(), practiceFolder);
    // A long path shows its tail, the folder's own name, within the label.
    const QString shown = w->testDirShown();
    EXPECT_TRUE(shown.endsWith(QDir::toNativeSeparators(QStringLiteral("HOLVA/00000000")))) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());

    // The label opens the folder and leaves the file menu open; the button closes it.
    fx.click(w, "MenuPic");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(fx.launcher.folders, QStringList{fx.tmp.filePath(QStringLiteral("HOLVA/36012347"))});
    EXPECT_TRUE(fx.label(w, "prog1")->isVisibleTo(w));
    fx.click(w, "Picture1");
    EXPECT_EQ(fx.launcher.folders.size(), 2);
    EXPECT_FALSE(fx.label(w, "prog1")->isVisibleTo(w));

    fx.module->ExamMode = 0;
    fx.click(w, "Picture1");
    EXPECT_EQ(fx.launcher.folders.value(2), fx.tmp.filePath(QStringLiteral("HOLVA/00000000")));
    EXPECT_EQ(label->text(), practiceFolder);
}

// No ToolPath.ini is written here, so the click on a file item leads to a question about locating
// the tool. Answering No must start nothing, leave no ini file behind and still close the menu.
TEST(ExerOperSubjectForm, NoToLocatingTheToolClosesTheFileMenu)
{
    PracticeFixture fx;
    auto* w = fx.practice();
    w->toolLaunch().activate();
    fx.dialogs.answers = {MsgAnswer::No};
    fx.click(w, "MenuPic");
    fx.click(w, "prog3");
    ASSERT_EQ(fx.dialogs.messages.size(), 1u);
    EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("安装提示"));
    EXPECT_TRUE(fx.launcher.started.empty());
    EXPECT_FALSE(QFile::exists(QDir(fx.programDir()).filePath(QStringLiteral("ToolPath.ini"))));
    EXPECT_FALSE(fx.label(w, "prog3")->isVisibleTo(w));
}

TEST(ExerOperSubjectForm, DamagedBankSaysSoInsteadOfAnEmptyQuestion)
{
    for (const BankDamage damage : {BankDamage::MissingTable, BankDamage::CorruptedPages}) {
        SCOPED_TRACE(damageName(damage));
        PracticeFixture fx;
        // The damaged connection replaces the fixture's own before practice(), so the very first
        // question load already runs into it.
        fx.module->DbConnection =
            damageBank(fx.module->DbConnection, fx.tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"), damage);
        ASSERT_TRUE(fx.module->DbConnection);
        auto* w = fx.practice();
        auto* box = w->findChild<QTextEdit*>(QStringLiteral("DBRichTextBox"));
        const QString shown = box->toPlainText();
        // The reason follows in words; the statement and its table stay on standard error.
        EXPECT_EQ(shown, QStringLiteral("题库已损坏，无法读取第 5 套试题：")
                             + (damage == BankDamage::MissingTable ? QStringLiteral("数据库操作出错")
                                                                   : QStringLiteral("数据库已损坏")));
        // The failure text goes into the box without passing through the rich text route, so
        // nothing may be recorded there.
        EXPECT_TRUE(fx.richTexts.isEmpty());
        fx.click(w, "Oper2Button");
        // The message names the set and not the question, so it stays the same for question 2,
        // while the question number still moves on.
        EXPECT_EQ(box->toPlainText(), shown);
        EXPECT_EQ(fx.module->OperQuestionNo, 2);
    }
}
