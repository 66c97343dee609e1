/*
 * Drives the note editor through its widgets and checks what reaches the database. The fixture
 * supplies a temporary database with one row, a clock moved by hand and dialogs that record their
 * messages. A test opens the form with LoadNotes to edit or ViewNotes to read, types and clicks as
 * a user would, then reads the column back. A form that closes itself is deleted later by an
 * event, so tests send that event before looking at the result.
 */
#include "media/EditNotesForm.h"

#include "fakes/FakeDialogs.h"
#include "media/StudyNote.h"
#include "media/StudyNoteStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The order of members matters: they are destroyed from last to first, so the database closes
// before its temporary folder is removed. Forms refer to these members and have to be gone before
// the fixture is.
struct NotesFixture {
    QTemporaryDir dir;
    platform::AppPaths paths{dir.path()};
    std::unique_ptr<platform::Database> db;
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2))};
    fakes::FakeDialogs dialogs;
    media::NoteTarget target{QStringLiteral("TWO_C_SJT"), 5, QStringLiteral("NOTES2")};

    NotesFixture()
    {
        db = std::move(platform::Database::openOrCreate(dir.filePath(QStringLiteral("q.mdb")), QStringLiteral("k")).value());
        db->exec(QStringLiteral("CREATE TABLE TWO_C_SJT (TH INTEGER, NOTES1 TEXT, NOTES2 TEXT, NOTES3 TEXT)"));
        // The row has to exist: saving a note fills a column of it, and a save without the row
        // fails, as the last test shows.
        db->exec(QStringLiteral("INSERT INTO TWO_C_SJT VALUES (5, NULL, NULL, NULL)"));
    }
    // The caller gets a bare pointer. A form that closes itself is watched with a QPointer; one
    // that stays open has to be deleted by the test.
    media::EditNotesForm* make()
    {
        return new media::EditNotesForm({paths, *db, clock, dialogs, [this] { return target; }});
    }
    std::optional<QString> stored() const
    {
        return media::SetRowFields(*db, QStringLiteral("TWO_C_SJT")).read(5, QStringLiteral("NOTES2")).value();
    }
    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        // Widgets are found by object name, so renaming one in the form makes this return null and
        // the tests that use it crash.
        return w->findChild<T*>(QString::fromLatin1(name));
    }
};

}  // namespace

TEST(EditNotesForm, EditModeWithoutNoteKeepsTheProposedNameAndSaves)
{
    NotesFixture fx;
    QPointer<media::EditNotesForm> form = fx.make();
    // The name is set before LoadNotes, which keeps it when the row holds no note. The blank at
    // its end must survive into the saved text.
    form->notesName()->setText(QStringLiteral("第5 套 第2 题 "));
    form->LoadNotes();
    form->show();
    auto* ok = NotesFixture::child<QLabel>(form, "OKCommand");
    EXPECT_EQ(form->notesName()->text(), QStringLiteral("第5 套 第2 题 "));
    EXPECT_EQ(NotesFixture::child<QLabel>(form, "Label2")->text(), QStringLiteral("现在时间"));
    EXPECT_EQ(NotesFixture::child<QLabel>(form, "NotesTime")->text(), QStringLiteral("2026/3/7 9:05:02"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_LE((form->geometry().center() - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 30);

    auto* text = NotesFixture::child<QPlainTextEdit>(form, "NotesText");
    // A single blank counts as text, so the save label is disabled only while the box is empty.
    text->setPlainText(QStringLiteral(" "));
    EXPECT_TRUE(ok->isEnabled());
    text->setPlainText(QString());
    EXPECT_FALSE(ok->isEnabled());
    text->setPlainText(QStringLiteral("一\n二"));
    // Moves the clock from 9:05:02 to 9:06:02 after the form has shown its time. The stored note
    // has the later one, so the time is taken when saving.
    fx.clock.advanceSeconds(60);
    QTest::mouseClick(ok, Qt::LeftButton);
    // deleteLater only posts an event and no event loop runs here, so it is delivered by hand;
    // without this the pointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    // A stored note is "1@@%%", the name, "##%%", the time, "&&%%" and the text. The line break
    // typed as LF is stored as CR LF.
    EXPECT_EQ(fx.stored(), std::optional<QString>(QStringLiteral("1@@%%第5 套 第2 题 ##%%2026/3/7 9:06:02&&%%一\r\n二")));
}

TEST(EditNotesForm, EditModeLoadsAStoredNoteAndCloseWritesNothing)
{
    NotesFixture fx;
    const QString note = media::composeStudyNote(QStringLiteral("旧"), QStringLiteral("2025/1/1 8:00:00"), QStringLiteral("正文"));
    media::SetRowFields(*fx.db, fx.target.table).write(5, QStringLiteral("NOTES2"), note);
    QPointer<media::EditNotesForm> form = fx.make();
    form->notesName()->setText(QStringLiteral("proposed"));
    form->LoadNotes();
    form->show();
    // The stored name wins over the proposed one, while the time shown is the clock's and not the
    // 2025 time of the note.
    EXPECT_EQ(form->notesName()->text(), QStringLiteral("旧"));
    EXPECT_EQ(NotesFixture::child<QPlainTextEdit>(form, "NotesText")->toPlainText(), QStringLiteral("正文"));
    EXPECT_EQ(NotesFixture::child<QLabel>(form, "NotesTime")->text(), QStringLiteral("2026/3/7 9:05:02"));
    EXPECT_TRUE(NotesFixture::child<QLabel>(form, "OKCommand")->isEnabled());
    // The changed text must be lost: a click on guanbi closes the form, and the row still holds
    // the old note.
    NotesFixture::child<QPlainTextEdit>(form, "NotesText")->setPlainText(QStringLiteral("changed"));
    QTest::mouseClick(NotesFixture::child<QLabel>(form, "guanbi"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(fx.stored(), std::optional<QString>(note));
}

TEST(EditNotesForm, ViewModeShowsTheStoredTimeAndLocksTheBoxes)
{
    NotesFixture fx;
    media::SetRowFields(*fx.db, fx.target.table)
        .write(5, QStringLiteral("NOTES2"),
               media::composeStudyNote(QStringLiteral("名"), QStringLiteral("2025/1/1 8:00:00"), QStringLiteral("体")));
    // Nothing closes this form, so a unique_ptr deletes it, and before the fixture since it is
    // declared later.
    std::unique_ptr<media::EditNotesForm> form(fx.make());
    form->ViewNotes();
    EXPECT_FALSE(form->notesName()->isEnabled());
    EXPECT_TRUE(NotesFixture::child<QPlainTextEdit>(form.get(), "NotesText")->isReadOnly());
    // The form is never shown, so isVisible() would be false for each child. isVisibleTo tells
    // whether the label would appear if its form did.
    EXPECT_FALSE(NotesFixture::child<QLabel>(form.get(), "OKCommand")->isVisibleTo(form.get()));
    EXPECT_EQ(NotesFixture::child<QLabel>(form.get(), "Label2")->text(), QStringLiteral("记录时间"));
    EXPECT_EQ(NotesFixture::child<QLabel>(form.get(), "NotesTime")->text(), QStringLiteral("2025/1/1 8:00:00"));
    EXPECT_EQ(NotesFixture::child<QPlainTextEdit>(form.get(), "NotesText")->toPlainText(), QStringLiteral("体"));
}

TEST(EditNotesForm, EverySaveReplacesTheNoteAndItsTime)
{
    NotesFixture fx;
    // A new form is made for each round, so the second starts from the note the first one stored.
    // Two steps of 3600 seconds take 9:05:02 to 11:05:02, and only the second text and time
    // remain. No name is set, so the default one is saved.
    for (const char* body : {"first", "second"}) {
        QPointer<media::EditNotesForm> form = fx.make();
        form->LoadNotes();
        form->show();
        NotesFixture::child<QPlainTextEdit>(form, "NotesText")->setPlainText(QString::fromLatin1(body));
        fx.clock.advanceSeconds(3600);
        QTest::mouseClick(NotesFixture::child<QLabel>(form, "OKCommand"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    EXPECT_EQ(fx.stored(), std::optional<QString>(QStringLiteral("1@@%%笔记名称##%%2026/3/7 11:05:02&&%%second")));
}

TEST(EditNotesForm, UnreadableNoteIsShownAsNone)
{
    NotesFixture fx;
    // The marks are all there, but the "1" that saved notes begin with is missing. The row then
    // counts as having no note: default name, empty text.
    media::SetRowFields(*fx.db, fx.target.table).write(5, QStringLiteral("NOTES2"), QStringLiteral("@@%%x##%%y&&%%z"));
    std::unique_ptr<media::EditNotesForm> form(fx.make());
    form->LoadNotes();
    EXPECT_EQ(form->notesName()->text(), QStringLiteral("笔记名称"));
    EXPECT_TRUE(NotesFixture::child<QPlainTextEdit>(form.get(), "NotesText")->toPlainText().isEmpty());
}

// A write the database refuses, or one that finds no row of the set, is no
// save: the editor says so and keeps what was typed.
TEST(EditNotesForm, FailedSaveSaysWhyAndKeepsTheEditorOpen)
{
    struct Case {
        const char* name;
        const char* setup;
        const char* reason;
        QString typed;
    };
    const QString lines = QStringLiteral("typed\nlines");
    const Case cases[] = {
        {"read-only database", "PRAGMA query_only = 1", "没有写入权限", lines},
        // The file may not grow (the limit cannot go below its size), and the note needs more pages.
        {"disk full", "PRAGMA max_page_count = 1", "磁盘空间不足", lines + QString(20000, u'笔')},
        {"row gone", "DELETE FROM TWO_C_SJT", "题库中没有第 5 套题目的记录", lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NotesFixture fx;
        const QString before =
            media::composeStudyNote(QStringLiteral("旧"), QStringLiteral("t"), QStringLiteral("b"));
        media::SetRowFields(*fx.db, fx.target.table).write(5, QStringLiteral("NOTES2"), before);
        QPointer<media::EditNotesForm> form = fx.make();
        form->LoadNotes();
        form->show();
        // The fault is set up only after the form has loaded and is shown, so that opening works
        // and just the save fails.
        ASSERT_TRUE(fx.db->query(QString::fromUtf8(c.setup)).ok());
        form->notesName()->setText(QStringLiteral("新名"));
        auto* text = NotesFixture::child<QPlainTextEdit>(form, "NotesText");
        text->setPlainText(c.typed);
        QTest::mouseClick(NotesFixture::child<QLabel>(form, "OKCommand"), Qt::LeftButton);
        // If the form had closed itself, this would delete it and the next check would fail;
        // without it a wrongly closed form could still look alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->notesName()->text(), QStringLiteral("新名"));
        EXPECT_EQ(text->toPlainText(), c.typed);
        ASSERT_EQ(fx.dialogs.messages.size(), 1u);
        const auto& box = fx.dialogs.messages[0];
        // In words only: no statement, no SQLite message.
        EXPECT_EQ(box.text, QStringLiteral("笔记保存失败：") + QString::fromUtf8(c.reason));
        EXPECT_EQ(box.caption, QStringLiteral("Kavrin模拟软件"));
        fx.db->query(QStringLiteral("PRAGMA query_only = 0"));
        // With the row deleted there is nothing to read back; in the other cases the old note must
        // be unchanged.
        if (QString::fromUtf8(c.name) != QLatin1String("row gone")) {
            EXPECT_EQ(fx.stored(), std::optional<QString>(before));
        }
        // The form stayed open, so it is deleted here, while the database and dialogs it refers to
        // still exist.
        delete form.data();
    }
}
