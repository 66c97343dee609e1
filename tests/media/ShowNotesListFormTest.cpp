/*
 * Drives the study notes browser with simulated mouse and key events and checks its widgets, its
 * state() and the note columns of a real database file against each other. BrowserFixture builds
 * the table and the fake dialogs, pictures, windows and clock; a test writes its notes first and
 * then opens the browser, which fills its tree and list from them. Tree nodes and list rows share
 * one key made of column name and set number. Answers to message boxes are queued before the click
 * that raises the box.
 */
#include "media/ShowNotesListForm.h"

#include "fakes/CopyRoutes.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"
#include "fakes/QtPrinters.h"
#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PictureButton.h"
#include "platform/UserSettings.h"
#include "state/GerneralModule.h"
#include "state/TarvoConfig.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using media::NoteButton;
using media::NotesBrowserState;
using media::NotesPane;
using platform::MsgAnswer;

namespace {

QString note(const char* name, const char* time, const char* body)
{
    return media::composeStudyNote(QString::fromUtf8(name), QString::fromUtf8(time), QString::fromUtf8(body));
}

// A program folder with the subject's on-machine table (sets 1 to 4) and the
// browser over it.
struct BrowserFixture {
    // Declared first because userSettings takes a path inside it during initialisation; it is also
    // destroyed last, after the objects that use files in it.
    QTemporaryDir tmp;
    fakes::FakeDialogs dialogs;
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;
    // Time stands still at 9:05:02 unless a test advances it, so saved notes can be compared with
    // an exact time.
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    platform::UserSettings userSettings{tmp.filePath(QStringLiteral("home/Vizur.ini"))};
    // Created in the constructor body, once the program folder exists. It is given dialogs and
    // userSettings, so it is declared after them and destroyed before them.
    std::unique_ptr<state::GerneralModule> module;

    BrowserFixture()
    {
        const QString prog = tmp.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog);
        const auto config = state::tarvoConfig(prog);
        module = std::make_unique<state::GerneralModule>(config, state::tarvoPaths(prog, config), dialogs,
                                                         userSettings);
        // The title becomes the text of the tree's root node; the code is the prefix of the stored
        // last topic, as in T3 for set 3.
        module->SubjectCode = QStringLiteral("T");
        module->SubjectTitle = QStringLiteral("Lintra");
        auto db =
            platform::Database::openOrCreate(tmp.filePath(QStringLiteral("q.mdb")), QStringLiteral("k"));
        module->DbConnection = std::shared_ptr<platform::Database>(std::move(db.value()));
        exec("CREATE TABLE TWO_C_SJT (TH INTEGER, TM1 TEXT, TM2 TEXT, TM3 TEXT, NOTES1 TEXT, NOTES2 TEXT, "
             "NOTES3 TEXT)");
        // The sets go in as 4, 1, 3, 2, so a tree in ascending order cannot come from insertion
        // order. Each question text names its part and set, so "tm2 3" proves that part 2 of set 3
        // was read.
        for (int th : {4, 1, 3, 2})
            module->DbConnection->exec(
                QStringLiteral("INSERT INTO TWO_C_SJT VALUES (?, ?, ?, ?, NULL, NULL, NULL)"),
                {th, QStringLiteral("tm1 %1").arg(th), QStringLiteral("tm2 %1").arg(th),
                 QStringLiteral("tm3 %1").arg(th)});
        // The browser is not built until show() asks for it by name, which lets a test change
        // notes and module fields beforehand. The lambda holds this, so the fixture must outlive
        // any call to it.
        windows.factories[QStringLiteral("ShowNotesListForm")] = [this] {
            return new media::ShowNotesListForm({*module, pictures, windows, clock});
        };
    }

    // A failing ASSERT returns from this helper only; the test that called it is marked failed but
    // runs on. Such helpers must return void.
    void exec(const char* sql) { ASSERT_TRUE(module->DbConnection->query(QString::fromUtf8(sql)).ok()); }
    void setNote(int th, const char* field, const QString& value)
    {
        // A column name cannot be a bound parameter, so it is put into the statement text. The
        // note and the set number are bound, so quotes and markers in a note arrive unchanged.
        ASSERT_TRUE(
            module->DbConnection
                ->exec(QStringLiteral("UPDATE TWO_C_SJT SET %1 = ? WHERE TH = ?").arg(QLatin1String(field)),
                       {value, th})
                .ok());
    }
    // Reads the column from the database itself, so a test sees what was really written and not
    // what the window displays.
    std::optional<QString> stored(int th, const char* field) const
    {
        return media::SetRowFields(*module->DbConnection, QStringLiteral("TWO_C_SJT"))
            .read(th, QString::fromLatin1(field))
            .value();
    }

    // Three readable notes: set 3 part 2, set 1 parts 1 and 3.
    void threeNotes()
    {
        // The times run against the order of sets and parts: the oldest note is set 1 part 3 and
        // the newest is set 1 part 1. Sorting by time, either way, would therefore fail the
        // expected order. The line break in this body shows how CRLF is treated on display.
        setNote(3, "NOTES2", note("循环", "2026/1/2 8:00:00", "注意\r\n边界"));
        setNote(1, "NOTES3", note("指针", "2026/1/1 8:00:00", "p"));
        setNote(1, "NOTES1", note("数组", "2026/1/3 8:00:00", "下标"));
    }

    media::ShowNotesListForm* open()
    {
        windows.show(QStringLiteral("ShowNotesListForm"));
        return browser();
    }
    media::ShowNotesListForm* browser() const
    {
        // Looked up by name on every call. Once the browser has been unloaded this must not be
        // used, nor the child accessors built on it, which dereference the result unchecked.
        return static_cast<media::ShowNotesListForm*>(windows.loaded(QStringLiteral("ShowNotesListForm")));
    }

    template <typename T = QWidget> T* child(const char* name) const
    {
        return browser()->findChild<T*>(QString::fromLatin1(name));
    }
    QTreeWidget* tree() const { return child<QTreeWidget>("NotesTreeView"); }
    QTreeWidget* list() const { return child<QTreeWidget>("NotesListView"); }
    platform::PictureButton* button(const char* name) const { return child<platform::PictureButton>(name); }
    QLineEdit* name() const { return child<QLineEdit>("NotesName"); }
    QPlainTextEdit* text() const { return child<QPlainTextEdit>("NotesText"); }

    QTreeWidgetItem* node(const QString& key) const
    {
        // The iterator walks through all levels, so notes below the root are found as well as the
        // root itself. An unknown key gives null, which the click helpers turn into a test
        // failure.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        return nullptr;
    }
    QTreeWidgetItem* row(const QString& key) const
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                return list()->topLevelItem(i);
        return nullptr;
    }
    QStringList nodeKeys() const
    {
        // The order is depth first, a parent before its children, so "root" comes first and the
        // comparison covers the order of the notes too.
        QStringList keys;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            keys << (*it)->data(0, Qt::UserRole).toString();
        return keys;
    }
    QStringList rowKeys() const
    {
        QStringList keys;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            keys << list()->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return keys;
    }
    QString selectedNode() const
    {
        // Stays empty when nothing is selected; with several selected nodes the last one would be
        // returned.
        QString key;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->isSelected())
                key = (*it)->data(0, Qt::UserRole).toString();
        return key;
    }

    void clickNode(const QString& key)
    {
        QTreeWidgetItem* n = node(key);
        ASSERT_NE(n, nullptr) << key.toStdString();
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so the event has to go there and not to the tree widget.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(n).center());
    }
    void clickRow(const QString& key)
    {
        QTreeWidgetItem* r = row(key);
        ASSERT_NE(r, nullptr) << key.toStdString();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(r).center());
    }
    void doubleClickRow(const QString& key)
    {
        QTreeWidgetItem* r = row(key);
        ASSERT_NE(r, nullptr) << key.toStdString();
        // Measured once, so that the click, the double click and the release all land on the same
        // spot.
        const QPoint at = list()->visualItemRect(r).center();
        // The second press of a double click arrives as the double-click event.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, at);
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Opens a note for editing from its node and types into it.
    void editNote(const QString& key, const QString& newName, const QString& newBody)
    {
        // Modify works on a note already chosen, so the node click has to come first. The
        // assertion stops the helper if editing did not start, before text is put into fields that
        // are still locked. Nothing reaches the database until the edit is saved.
        clickNode(key);
        click("ModifyCommand");
        ASSERT_TRUE(browser()->state().editing);
        name()->setText(newName);
        text()->setPlainText(newBody);
    }

    QStringList editPictures() const
    {
        // Modify, Save, Delete: the same order as the arguments of pictures3, so the two lists can
        // be compared directly.
        return {button("ModifyCommand")->picture(), button("SaveCommand")->picture(),
                button("DeleteCommand")->picture()};
    }
    // Picture 1 is the button at rest, 2 the button held down and 3 the button when its command is
    // unavailable. Viewing a note gives 1, 3, 1, editing gives 3, 1, 1, and the list with nothing
    // chosen gives 3, 3, 3.
    static QStringList pictures3(int modify, int save, int del)
    {
        return {NotesBrowserState::buttonPicture(NoteButton::Modify, modify),
                NotesBrowserState::buttonPicture(NoteButton::Save, save),
                NotesBrowserState::buttonPicture(NoteButton::Delete, del)};
    }
    static void flush()
    {
        // No event loop runs in these tests, so objects passed to deleteLater would otherwise stay
        // alive. Repeating the pass also handles deletions that were requested during the one
        // before.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A key is the note column, then ##, then the set number: NOTES2##3 is the note on part 2 of set
// 3.
const QString kSet3 = QStringLiteral("NOTES2##3");
const QString kSet1Part1 = QStringLiteral("NOTES1##1");
const QString kSet1Part3 = QStringLiteral("NOTES3##1");

}  // namespace

TEST(ShowNotesListForm, LoadListsReadableNotesBySetAndPart)
{
    BrowserFixture fx;
    fx.threeNotes();
    // This text has the inner markers but lacks the leading 1 that a saved note begins with, so it
    // must be left out. The empty note of set 4 must be left out too, and neither may cause a
    // message.
    fx.setNote(2, "NOTES1", QStringLiteral("@@%%unreadable##%%x&&%%y"));
    fx.setNote(4, "NOTES2", QString());
    auto* w = fx.open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kavrin模拟软件"));
    EXPECT_EQ(w->size(), QSize(801, 600));
    EXPECT_TRUE(fx.pictures.loads.contains(QStringLiteral("res\\img\\背景.bmp")));
    EXPECT_TRUE(fx.pictures.loads.contains(QStringLiteral("res\\img\\xuexibijibei.gif")));

    // Ordered by set and then by part, with notes directly in sequence after the root; set 1 comes
    // before set 3 although its notes were written later.
    EXPECT_EQ(fx.nodeKeys(), (QStringList{QStringLiteral("root"), kSet1Part1, kSet1Part3, kSet3}));
    EXPECT_EQ(fx.tree()->topLevelItem(0)->text(0), QStringLiteral("Lintra"));
    EXPECT_TRUE(fx.tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(fx.rowKeys(), (QStringList{kSet1Part1, kSet1Part3, kSet3}));
    EXPECT_EQ(fx.row(kSet3)->text(0), QStringLiteral("循环"));
    EXPECT_EQ(fx.row(kSet3)->text(1), QStringLiteral("2026/1/2 8:00:00"));
    EXPECT_EQ(fx.node(kSet3)->text(0), QStringLiteral("循环"));

    EXPECT_EQ(w->state().pane, NotesPane::List);
    EXPECT_TRUE(fx.list()->isVisible());
    EXPECT_FALSE(fx.text()->isVisible());
    EXPECT_FALSE(fx.child<QTextEdit>("TopicRichText")->isVisible());
    EXPECT_FALSE(fx.name()->isEnabled());
    EXPECT_TRUE(fx.child<QLabel>("NameLabel")->isVisible());
    // Opening must not choose a note by itself, which is why Modify, Save, Delete and Image2 are
    // all unavailable below.
    EXPECT_EQ(fx.selectedNode(), QString());
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 3, 3));
    EXPECT_FALSE(fx.button("Image2")->isEnabled());
    EXPECT_EQ(fx.button("Image2")->picture(), QStringLiteral("res\\img\\cxzt003.bmp"));
    EXPECT_TRUE(fx.dialogs.messages.empty());
}

TEST(ShowNotesListForm, EveryNoteUnreadableLeavesTheRootAlone)
{
    BrowserFixture fx;
    // The first note has a name marker but no time marker, the second is a single blank. Both
    // columns hold text, so a test for empty columns alone would not keep them out.
    fx.setNote(1, "NOTES1", QStringLiteral("1@@%%no time marker"));
    fx.setNote(3, "NOTES3", QStringLiteral(" "));
    fx.open();
    EXPECT_EQ(fx.nodeKeys(), QStringList{QStringLiteral("root")});
    EXPECT_TRUE(fx.rowKeys().isEmpty());
    // With no row to work on, the click must be harmless and must not start an edit.
    fx.click("ModifyCommand");
    EXPECT_FALSE(fx.browser()->state().editing);
}

TEST(ShowNotesListForm, NodeClickShowsTheNoteBesideItsQuestion)
{
    BrowserFixture fx;
    fx.threeNotes();
    auto* w = fx.open();
    fx.clickNode(kSet3);
    EXPECT_EQ(w->state().pane, NotesPane::Note);
    EXPECT_FALSE(fx.list()->isVisible());
    EXPECT_EQ(fx.name()->text(), QStringLiteral("循环"));
    // The stored body has \r\n, while the text box reports \n; saving has to turn it back.
    EXPECT_EQ(fx.text()->toPlainText(), QStringLiteral("注意\n边界"));
    EXPECT_EQ(fx.child<QLabel>("NotesTime")->text(), QStringLiteral("2026/1/2 8:00:00"));
    // The column of the note picks the question: NOTES2 of set 3 goes with TM2 of set 3.
    EXPECT_EQ(fx.child<QTextEdit>("TopicRichText")->toPlainText(), QStringLiteral("tm2 3"));
    EXPECT_FALSE(fx.name()->isEnabled());
    EXPECT_TRUE(fx.text()->isReadOnly());
    // The set number is taken over when the note is shown, and the Image2 button opens that set,
    // so it becomes enabled at the same time.
    EXPECT_EQ(w->state().SelectedNoteTH, 3);
    EXPECT_TRUE(fx.button("Image2")->isEnabled());
    EXPECT_EQ(fx.button("Image2")->picture(), QStringLiteral("res\\img\\cxzt001.bmp"));
    // The list is hidden now, but its row must follow the node, because Modify works on the
    // selected row.
    EXPECT_TRUE(fx.row(kSet3)->isSelected());
    EXPECT_FALSE(fx.row(kSet1Part1)->isSelected());
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(1, 3, 1));

    // Save while viewing does nothing and shows no pressed picture.
    QTest::mousePress(fx.button("SaveCommand"), Qt::LeftButton);
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(1, 3, 1));
    QTest::mouseRelease(fx.button("SaveCommand"), Qt::LeftButton);
    // A right press shows the held-down picture like a left one, yet its release must not start an
    // edit.
    QTest::mousePress(fx.button("ModifyCommand"), Qt::RightButton);
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(2, 3, 1));
    QTest::mouseRelease(fx.button("ModifyCommand"), Qt::RightButton);
    EXPECT_FALSE(w->state().editing);

    // The root has no note of its own; clicking it is the way back from a note to the list.
    fx.clickNode(QStringLiteral("root"));
    EXPECT_EQ(w->state().pane, NotesPane::List);
    EXPECT_TRUE(fx.list()->isVisible());
}

// Neither the tree nor the list has a node or row chosen when the browser
// opens. A question taller than its box opens at its beginning beside a
// note, and again beside the next note after the candidate scrolled down;
// the box takes no typing.
TEST(ShowNotesListForm, OpensWithNothingChosenAndLongQuestionsAtTheirBeginning)
{
    BrowserFixture fx;
    fx.threeNotes();
    // The two long texts start differently and belong to different parts, so the checks below also
    // prove that the question was exchanged.
    fx.setNote(3, "TM2", checks::tallText(QStringLiteral("三之二")));
    fx.setNote(1, "TM1", checks::tallText(QStringLiteral("一之一")));
    auto* w = fx.open();
    checks::showActive(w);
    checks::expectNothingChosen(fx.list());
    checks::expectNothingChosen(fx.tree());

    auto* topic = fx.child<QTextEdit>("TopicRichText");
    fx.clickNode(kSet3);
    EXPECT_TRUE(topic->toPlainText().startsWith(QStringLiteral("三之二\n")));
    checks::expectAtStart(topic);
    // Scrolled to the end on purpose: without this, the second check would pass even if the box
    // kept its old scroll position.
    topic->verticalScrollBar()->setValue(topic->verticalScrollBar()->maximum());
    fx.clickNode(kSet1Part1);
    EXPECT_TRUE(topic->toPlainText().startsWith(QStringLiteral("一之一\n")));
    checks::expectAtStart(topic);
    checks::expectTypingRefused(topic);
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the question beside a note out.
TEST(ShowNotesListForm, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    BrowserFixture fx;
    fx.threeNotes();
    fakes::expectNoCopyRoute({
        {"ShowNotesListForm.TopicRichText",
         [&fx] {
             // The question box is hidden until a note is shown, so the callback opens the browser
             // and clicks a node before handing the box over.
             fx.open()->show();
             fx.clickNode(kSet3);
             return fx.child<QTextEdit>("TopicRichText");
         }},
    });
}

// Neither the tree of sets nor the list of notes copies anything.
TEST(ShowNotesListForm, TreeAndListCopyNothing)
{
    BrowserFixture fx;
    fx.threeNotes();
    fx.open();
    {
        SCOPED_TRACE("NotesTreeView");
        checks::expectCopyKeysCopyNothing(fx.tree(), 0);
    }
    {
        SCOPED_TRACE("NotesListView");
        checks::expectCopyKeysCopyNothing(fx.list(), 0, 1);
    }
}

TEST(ShowNotesListForm, SaveStoresCrLfTheClockTimeAndAnApostrophe)
{
    BrowserFixture fx;
    fx.threeNotes();
    auto* w = fx.open();
    fx.editNote(kSet3, QStringLiteral("it's"), QStringLiteral("a\nb"));
    EXPECT_TRUE(fx.name()->isEnabled());
    EXPECT_FALSE(fx.text()->isReadOnly());
    // The key of the edited note is kept apart from the selection, so a later click on another
    // node cannot redirect the save.
    EXPECT_EQ(w->state().EditingNoteKey, kSet3);
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 1, 1));
    QTest::mousePress(fx.button("SaveCommand"), Qt::LeftButton);
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 2, 1));
    // The minute passes between press and release. The stored time is 9:06:02 and not 9:05:02, so
    // the save happens on release and reads the clock then.
    fx.clock.advanceSeconds(60);
    QTest::mouseRelease(fx.button("SaveCommand"), Qt::LeftButton);

    // The layout is 1@@%%name##%%time&&%%body. The apostrophe is stored as typed, without
    // doubling, and the \n of the text box becomes \r\n.
    EXPECT_EQ(fx.stored(3, "NOTES2"),
              std::optional<QString>(QStringLiteral("1@@%%it's##%%2026/3/7 9:06:02&&%%a\r\nb")));
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_FALSE(w->state().editing);
    // A save ends on the list with nothing selected, so the buttons go back to their unavailable
    // pictures and the next action needs a new choice.
    EXPECT_EQ(w->state().pane, NotesPane::List);
    EXPECT_EQ(fx.selectedNode(), QString());
    EXPECT_FALSE(fx.button("Image2")->isEnabled());
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 3, 3));
    // The list is refilled after the save: the row keeps its key but shows the new name and time.
    ASSERT_NE(fx.row(kSet3), nullptr);
    EXPECT_EQ(fx.row(kSet3)->text(0), QStringLiteral("it's"));
    EXPECT_EQ(fx.row(kSet3)->text(1), QStringLiteral("2026/3/7 9:06:02"));
}

TEST(ShowNotesListForm, NodeClickWhileEditingAsksFirst)
{
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        SCOPED_TRACE(answer == MsgAnswer::Ok ? "OK" : "Cancel");
        BrowserFixture fx;
        fx.threeNotes();
        // Kept to prove that Cancel leaves the old note untouched, its time included.
        const auto before = fx.stored(3, "NOTES2");
        auto* w = fx.open();
        fx.editNote(kSet3, QStringLiteral("新"), QStringLiteral("typed"));
        // The box is answered from this queue while the click is being handled, so the answer must
        // be in place beforehand.
        fx.dialogs.answers = {answer};
        fx.clickNode(kSet1Part3);
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("是否保存学习笔记？"));
        EXPECT_EQ(fx.dialogs.messages[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(fx.dialogs.messages[0].buttons, platform::MsgButtons::OkCancel);
        // The clock was not advanced here, so a note saved on OK carries the starting time
        // 9:05:02. Both answers then go on to the clicked note; Cancel discards the typed text and
        // does not cancel the click.
        EXPECT_EQ(fx.stored(3, "NOTES2"), answer == MsgAnswer::Ok ? std::optional<QString>(
                                              QStringLiteral("1@@%%新##%%2026/3/7 9:05:02&&%%typed"))
                                                                  : before);
        // The clicked note is shown, read-only, and the other one is untouched.
        EXPECT_EQ(fx.stored(1, "NOTES3"), std::optional<QString>(note("指针", "2026/1/1 8:00:00", "p")));
        EXPECT_FALSE(w->state().editing);
        EXPECT_EQ(w->state().pane, NotesPane::Note);
        EXPECT_EQ(fx.name()->text(), QStringLiteral("指针"));
        EXPECT_EQ(fx.text()->toPlainText(), QStringLiteral("p"));
        EXPECT_EQ(w->state().SelectedNoteTH, 1);
    }
}

TEST(ShowNotesListForm, RootClickWhileEditingShowsTheList)
{
    for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
        BrowserFixture fx;
        fx.threeNotes();
        auto* w = fx.open();
        fx.editNote(kSet1Part1, QStringLiteral("n"), QStringLiteral("b"));
        fx.dialogs.answers = {answer};
        fx.clickNode(QStringLiteral("root"));
        EXPECT_EQ(w->state().pane, NotesPane::List);
        EXPECT_FALSE(w->state().editing);
        // The typed body is "b" and the original was "下标", so the ending alone shows whether the
        // edit was stored.
        EXPECT_EQ(fx.stored(1, "NOTES1").value_or(QString()).endsWith(QStringLiteral("&&%%b")),
                  answer == MsgAnswer::Ok);
    }
}

// Close, the window manager's close and Go to question never drop typed text
// without asking.
TEST(ShowNotesListForm, LeavingWhileEditingAsksFirst)
{
    enum class Way { CloseButton, WindowManager, GoToQuestion };
    for (Way way : {Way::CloseButton, Way::WindowManager, Way::GoToQuestion}) {
        for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
            // Gives each combination its own number: the window manager's close with OK is 1 * 10
            // + 1 = 11.
            SCOPED_TRACE(int(way) * 10 + (answer == MsgAnswer::Ok));
            BrowserFixture fx;
            fx.threeNotes();
            const auto before = fx.stored(3, "NOTES2");
            QPointer<media::ShowNotesListForm> w = fx.open();
            fx.editNote(kSet3, QStringLiteral("n"), QStringLiteral("typed"));
            fx.dialogs.answers = {answer};
            if (way == Way::CloseButton)
                fx.click("OffPicture");
            else if (way == Way::WindowManager)
                w->close();
            else
                fx.click("Image2");
            // The window is deleted later, not inside the click, so the pending deletions must run
            // before w can be checked for null.
            fx.flush();
            ASSERT_EQ(fx.dialogs.messages.size(), 1u);
            EXPECT_EQ(fx.dialogs.messages[0].text, QStringLiteral("是否保存学习笔记？"));
            if (answer == MsgAnswer::Ok) {
                EXPECT_TRUE(fx.stored(3, "NOTES2").value_or(QString()).endsWith(QStringLiteral("&&%%typed")));
            } else {
                EXPECT_EQ(fx.stored(3, "NOTES2"), before);
            }
            // Cancel refers to saving, not to leaving: the window goes away with either answer,
            // and only the stored text differs.
            EXPECT_TRUE(w.isNull());
            // Both ways of closing lead to the menu, while Go to question leads to the exercise
            // window.
            const QString next = way == Way::GoToQuestion ? QStringLiteral("ExerOperSubjectForm")
                                                          : QStringLiteral("FunctionForm");
            EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show ") + next))
                << fx.windows.log.join(u',').toStdString();
            EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("unload ShowNotesListForm")));
        }
    }
}

TEST(ShowNotesListForm, DeleteAsksNothingAndEndsAnEdit)
{
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "viewing");
        BrowserFixture fx;
        fx.threeNotes();
        auto* w = fx.open();
        if (editing)
            fx.editNote(kSet3, QStringLiteral("n"), QStringLiteral("typed"));
        else
            fx.clickNode(kSet3);
        // Press and release are sent separately because the held-down picture exists only between
        // them.
        QTest::mousePress(fx.button("DeleteCommand"), Qt::LeftButton);
        EXPECT_EQ(fx.button("DeleteCommand")->picture(),
                  NotesBrowserState::buttonPicture(NoteButton::Delete, 2));
        QTest::mouseRelease(fx.button("DeleteCommand"), Qt::LeftButton);
        EXPECT_TRUE(fx.dialogs.messages.empty());
        // Deleting empties the note column and keeps the set's row, which also holds the questions
        // and the other two notes. In the editing round the typed text is dropped without a
        // question.
        EXPECT_EQ(fx.stored(3, "NOTES2"), std::optional<QString>(QString()));
        EXPECT_EQ(fx.rowKeys(), (QStringList{kSet1Part1, kSet1Part3}));
        EXPECT_FALSE(w->state().editing);
        EXPECT_EQ(w->state().pane, NotesPane::List);
        EXPECT_FALSE(fx.button("Image2")->isEnabled());
        EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 3, 3));
    }
}

TEST(ShowNotesListForm, DeletingTheLastNoteLeavesTheRootAndTheWindowOpen)
{
    BrowserFixture fx;
    // The time part is just "t", and the note still counts as readable: it needs the marker, not a
    // valid date.
    fx.setNote(2, "NOTES1", note("only", "t", "b"));
    QPointer<media::ShowNotesListForm> w = fx.open();
    fx.clickNode(QStringLiteral("NOTES1##2"));
    fx.click("DeleteCommand");
    fx.flush();
    // After the pending deletions have run, a live pointer proves that an empty list does not
    // close the browser.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fx.nodeKeys(), QStringList{QStringLiteral("root")});
    EXPECT_TRUE(fx.rowKeys().isEmpty());
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(3, 3, 3));
    fx.click("ModifyCommand");
    EXPECT_FALSE(w->state().editing);
}

// A write the database refuses, or one that finds the set's row gone, is
// reported; typed text, tree and list stay as they were.
TEST(ShowNotesListForm, FailedSaveAndDeleteChangeNothing)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* reason;
    };
    // With query_only on, SQLite refuses the write with an error. With the row gone, an UPDATE
    // succeeds but changes no row, so that case must be recognised by itself and reported with the
    // set number.
    const Case cases[] = {
        {"read-only database", "PRAGMA query_only = 1", "没有写入权限"},
        {"row gone", "DELETE FROM TWO_C_SJT WHERE TH = 3", "题库中没有第 3 套题目的记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserFixture fx;
        fx.threeNotes();
        auto* w = fx.open();
        fx.editNote(kSet3, QStringLiteral("typed name"), QStringLiteral("typed\nbody"));
        // Applied only after the edit has begun, so that loading and opening the note succeed and
        // just the later writes fail.
        fx.exec(c.setup);
        const QStringList rowsBefore = fx.rowKeys();
        const QStringList nodesBefore = fx.nodeKeys();
        // Run after each failed action. It looks at the newest message, then checks that the edit
        // is still open with its text and that tree, list and selection are as before, so the
        // candidate can try again.
        const auto expectKept = [&](const char* what) {
            ASSERT_FALSE(fx.dialogs.messages.empty());
            const auto& box = fx.dialogs.messages.back();
            // In words only: no statement, no SQLite message.
            EXPECT_EQ(box.text, QString::fromUtf8(what) + QString::fromUtf8(c.reason));
            EXPECT_EQ(box.caption, QStringLiteral("Kavrin模拟软件"));
            EXPECT_TRUE(w->state().editing);
            EXPECT_EQ(w->state().pane, NotesPane::Note);
            EXPECT_EQ(fx.name()->text(), QStringLiteral("typed name"));
            EXPECT_EQ(fx.text()->toPlainText(), QStringLiteral("typed\nbody"));
            EXPECT_EQ(fx.rowKeys(), rowsBefore);
            EXPECT_EQ(fx.nodeKeys(), nodesBefore);
            EXPECT_EQ(fx.selectedNode(), kSet3);
        };

        fx.click("SaveCommand");
        expectKept("笔记保存失败：");
        // The typed text is still there when Delete is clicked; a failed delete must not end the
        // edit as a successful one does.
        fx.click("DeleteCommand");
        expectKept("笔记删除失败：");
        // OK to the question on another node: the failed save stops the click.
        fx.dialogs.answers = {MsgAnswer::Ok};
        // The selection must return to the edited note as well, since the click was aimed at
        // another node.
        fx.clickNode(kSet1Part1);
        expectKept("笔记保存失败：");
        // Closing with OK: the window stays.
        fx.dialogs.answers = {MsgAnswer::Ok};
        fx.click("OffPicture");
        expectKept("笔记保存失败：");
        EXPECT_FALSE(fx.windows.log.contains(QStringLiteral("show FunctionForm")));
        // Save and Delete report one failure each; the node click and the close each add a
        // question and a failure: 1 + 1 + 2 + 2 = 6.
        EXPECT_EQ(fx.dialogs.messages.size(), 6u);

        fx.exec("PRAGMA query_only = 0");
        // When the row is gone there is nothing left to read back. In the other case the four
        // refused attempts must have left the original note in place.
        if (QString::fromUtf8(c.name) != QLatin1String("row gone")) {
            EXPECT_EQ(fx.stored(3, "NOTES2"),
                      std::optional<QString>(note("循环", "2026/1/2 8:00:00", "注意\r\n边界")));
        }
    }
}

TEST(ShowNotesListForm, ListClickSelectsTheNodeAndModifyFollowsTheRow)
{
    BrowserFixture fx;
    fx.threeNotes();
    // A value that no step here would produce, so finding 1 at the end proves that Go to question
    // wrote it.
    fx.module->TopicID = 9;
    auto* w = fx.open();
    fx.clickRow(kSet1Part3);
    // A single click on a row selects the matching node and enables Modify and Delete, but the
    // list stays in view.
    EXPECT_EQ(fx.selectedNode(), kSet1Part3);
    EXPECT_EQ(fx.editPictures(), BrowserFixture::pictures3(1, 3, 1));
    EXPECT_EQ(w->state().pane, NotesPane::List);

    // A key in the list takes the row selected when the key went down.
    QTest::keyClick(fx.list(), Qt::Key_Down);
    // Down moves the row from set 1 part 3 to set 3, the next in the list, while the node stays
    // one step behind.
    EXPECT_EQ(fx.selectedNode(), kSet1Part3);
    EXPECT_TRUE(fx.row(kSet3)->isSelected());

    // Clicked again so that row and node agree before Modify is used.
    fx.clickRow(kSet1Part3);
    fx.click("ModifyCommand");
    EXPECT_TRUE(w->state().editing);
    EXPECT_EQ(w->state().EditingNoteKey, kSet1Part3);
    EXPECT_EQ(fx.name()->text(), QStringLiteral("指针"));
    EXPECT_EQ(fx.child<QTextEdit>("TopicRichText")->toPlainText(), QStringLiteral("tm3 1"));
    // Go to question opens the set of the note being edited.
    EXPECT_EQ(w->state().SelectedNoteTH, 1);
    ASSERT_TRUE(fx.button("Image2")->isEnabled());
    // Leaving during an edit raises the save question; Cancel drops the edit and the jump still
    // happens.
    fx.dialogs.answers = {MsgAnswer::Cancel};
    fx.click("Image2");
    fx.flush();
    EXPECT_EQ(fx.module->TopicID, 1);
    EXPECT_TRUE(fx.windows.log.contains(QStringLiteral("show ExerOperSubjectForm")));
}

TEST(ShowNotesListForm, DoubleClickThenGoToQuestionOpensThatSetWithFreshFiles)
{
    BrowserFixture fx;
    fx.threeNotes();
    // A resume earlier in the run left KeepFilesMode at 3.
    fx.module->KeepFilesMode = 3;
    QPointer<media::ShowNotesListForm> w = fx.open();
    // Unlike a single click, a double click opens the note for viewing, without starting an edit.
    fx.doubleClickRow(kSet3);
    EXPECT_EQ(w->state().pane, NotesPane::Note);
    EXPECT_EQ(fx.name()->text(), QStringLiteral("循环"));
    EXPECT_EQ(fx.selectedNode(), kSet3);
    EXPECT_FALSE(w->state().editing);
    fx.click("Image2");
    fx.flush();
    // Nothing was being edited, so leaving must not ask anything.
    EXPECT_TRUE(fx.dialogs.messages.empty());
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(fx.module->TopicID, 3);
    // The 3 left by the earlier resume must be cleared; otherwise the set would be opened in the
    // mode of that resume.
    EXPECT_EQ(fx.module->KeepFilesMode, 0);
    EXPECT_EQ(fx.windows.log.filter(QStringLiteral("show ")).last(),
              QStringLiteral("show ExerOperSubjectForm"));
    // The stored value joins the subject code T and set number 3.
    EXPECT_EQ(
        fx.userSettings.getSetting(QStringLiteral("Startup"), QStringLiteral("OfficeExTopicID"), QString()),
        QStringLiteral("T3"));
}

TEST(ShowNotesListForm, ModifyOrDoubleClickWithoutASelectedRowDoNothing)
{
    BrowserFixture fx;
    fx.threeNotes();
    auto* w = fx.open();
    // The node is selected but no list row is (a root click keeps the rows).
    fx.clickNode(kSet3);
    // This clears the list alone; the tree still has its node selected and the note is still on
    // view. Modify must therefore go by the list row and do nothing without one.
    fx.list()->clearSelection();
    fx.click("ModifyCommand");
    EXPECT_FALSE(w->state().editing);
    // The key must stay empty too, so that no half-started edit is left behind for a later save.
    EXPECT_TRUE(w->state().EditingNoteKey.isEmpty());
}
