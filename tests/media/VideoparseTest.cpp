/*
 * Drives the movie window by clicking its labels and checks which movie it plays, how it lays
 * itself out, which form it asks for on closing and how its question window behaves. The fixture
 * stands in for the rest of the program: a temporary folder holds the movie files, and callbacks
 * note the form names and question numbers they are given. A window is told its question and
 * return state before it is shown. No event loop runs here, so a test that closes a window and
 * looks for its end must deliver the deferred deletes itself.
 */
#include "media/Videoparse.h"

#include "fakes/CopyRoutes.h"
#include "fakes/FakeMoviePlayer.h"
#include "fakes/OpeningChecks.h"
#include "platform/Paths.h"
#include "state/GerneralModule.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct MovieFixture {
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order they
    // are declared.
    platform::AppPaths paths{dir.path()};
    state::ProgramState programState;
    fakes::FakeMoviePlayers players;
    QStringList shown;
    QStringList filled;
    // Looked up again at each fill, so a test may replace it after the fixture is built and before
    // the question window opens.
    std::function<QString(int)> question = [](int p) { return QStringLiteral("question %1").arg(p); };

    // Opening for writing is enough to create each file; the tests compare paths, so the files
    // stay empty. They serve topic 9 part 1 and topic 10 part 1.
    MovieFixture()
    {
        programState.SubjectCode = QStringLiteral("T");
        QDir(dir.path()).mkpath(QStringLiteral("Video"));
        for (const char* f : {"T09_01.webm", "T10_01.mp4"})
            QFile(dir.filePath(QStringLiteral("Video/") + QLatin1String(f))).open(QIODevice::WriteOnly);
    }
    // The window has no parent and its callbacks capture the fixture, so it must be gone before
    // the fixture is. It either deletes itself on closing or the test deletes it at its end. The
    // QPointer turns null in both cases, which lets a test see that the window is gone.
    QPointer<media::Videoparse> open(qint32 topic, qint16 part, qint16 returnState)
    {
        programState.TopicID = topic;
        auto* w = new media::Videoparse({paths, programState, players,
                                         [this](const QString& n) { shown << n; },
                                         [this](QTextEdit* box, int p) {
                                             filled << QString::number(p);
                                             box->setPlainText(question(p));
                                             // Leaves the cursor at the end on purpose: the window
                                             // has to bring it back to the beginning itself, and
                                             // the toggle test checks for position 0.
                                             box->moveCursor(QTextCursor::End);
                                         }});
        w->videotihao(part);
        w->videostate(returnState);
        w->show();
        return w;
    }
};

// The name must be the object name of a QLabel below w, since the result of the lookup goes
// straight to the click.
void click(QWidget* w, const char* name)
{
    QTest::mouseClick(w->findChild<QLabel*>(QString::fromLatin1(name)), Qt::LeftButton);
}

}  // namespace

TEST(Videoparse, PlaysThePlayableFileBesideTheFlashName)
{
    // Topics 9 and 10 differ in the extension, so both kinds of file must be found. The fixture
    // has no file for topic 5 part 2, which makes that row the question without a movie; the
    // player is still called once for it.
    const struct {
        qint32 topic;
        qint16 part;
        const char* file;
    } rows[] = {{9, 1, "Video/T09_01.webm"}, {10, 1, "Video/T10_01.mp4"}, {5, 2, ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        MovieFixture fx;
        auto w = fx.open(r.topic, r.part, -1);
        const QString expected = *r.file ? fx.dir.filePath(QString::fromLatin1(r.file)) : QString();
        EXPECT_EQ(w->playing(), expected);
        EXPECT_EQ(fx.players.log, QStringList{QStringLiteral("play ") + expected});
        delete w.data();
    }
}

TEST(Videoparse, FillsTheScreenWithTheBarAlongTheBottom)
{
    MovieFixture fx;
    auto w = fx.open(1, 1, -1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w->geometry(), screen);
    auto* bar = w->findChild<QWidget*>(QStringLiteral("Picture1"));
    // Whole-number division gives 800 / 15 = 53, 735 / 15 = 49 and, for the movie below, 900 / 15
    // = 60. On a screen 800 high the bar covers 747 to 795, leaving 4 pixels under it, and the
    // movie ends at 740, 7 pixels above it.
    EXPECT_EQ(bar->geometry(), QRect(0, screen.height() - 800 / 15, screen.width(), 735 / 15));
    EXPECT_TRUE(w->rect().contains(bar->geometry()));
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("ShockwaveFlash1"))->geometry(),
              QRect(0, 0, screen.width(), screen.height() - 900 / 15));
    delete w.data();
}

TEST(Videoparse, CloseReturnsByStateAndClosesTheQuestionWindow)
{
    // With subject T the return state picks the form to show; with subject O closing asks for no
    // form at all.
    const struct {
        const char* subject;
        qint16 state;
        QStringList shown;
    } rows[] = {{"T", -1, {QStringLiteral("ExerOperSubjectForm")}},
                {"T", 0, {QStringLiteral("OperScoreForm")}},
                {"O", -1, {}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        MovieFixture fx;
        fx.programState.SubjectCode = QString::fromLatin1(r.subject);
        auto w = fx.open(9, 2, r.state);
        click(w, "cktg");
        // Taken before the close click, because the movie window that hands it out is gone
        // afterwards.
        QPointer<media::VAparse> question = w->questionWindow();
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->isVisible());
        click(w, "gb");
        // deleteLater only posts an event, so without this line both pointers would still be set
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(question.isNull());
        EXPECT_EQ(fx.shown, r.shown);
    }
}

TEST(Videoparse, QuestionButtonTogglesTheTextWindow)
{
    MovieFixture fx;
    auto w = fx.open(3, 3, -1);
    click(w, "cktg");
    ASSERT_TRUE(w->questionWindow());
    EXPECT_TRUE(w->questionWindow()->isVisible());
    EXPECT_EQ(w->questionWindow()->findChild<QTextEdit*>(QStringLiteral("VAparsetr"))->toPlainText(),
              QStringLiteral("question 3"));
    // The fixture's fill left the cursor at the end, so 0 here is the window's own doing.
    EXPECT_EQ(w->questionWindow()->findChild<QTextEdit*>(QStringLiteral("VAparsetr"))->textCursor().position(), 0);
    click(w, "cktg");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Holds whether the closed question window has been deleted or is merely hidden.
    EXPECT_FALSE(w->questionWindow() && w->questionWindow()->isVisible());
    // Closed by its own close box, the next click opens it again.
    click(w, "cktg");
    ASSERT_TRUE(w->questionWindow());
    w->questionWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(w, "cktg");
    ASSERT_TRUE(w->questionWindow());
    EXPECT_TRUE(w->questionWindow()->isVisible());
    // Four clicks and one close box make three openings, and the text is fetched anew at each of
    // them.
    EXPECT_EQ(fx.filled, (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
    delete w.data();
}

// A question taller than its box opens at its beginning, also in the window
// opened again after the candidate scrolled down and closed it; it takes no
// typing.
TEST(Videoparse, ALongQuestionOpensAtItsBeginningAndTakesNoTyping)
{
    MovieFixture fx;
    // Set before the first click, as the question is fetched when its window opens.
    fx.question = [](int p) { return checks::tallText(QStringLiteral("question %1").arg(p)); };
    auto w = fx.open(3, 2, -1);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        click(w, "cktg");
        ASSERT_TRUE(w->questionWindow());
        checks::showActive(w->questionWindow());
        auto* text = w->questionWindow()->findChild<QTextEdit*>(QStringLiteral("VAparsetr"));
        EXPECT_TRUE(text->toPlainText().startsWith(QStringLiteral("question 2\n")));
        checks::expectAtStart(text);
        checks::expectTypingRefused(text);
        // Leaves the box at its bottom before closing, so a scroll position carried over to the
        // second opening would fail the check at the start of the next pass.
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
        click(w, "cktg");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete w.data();
}

// Under an X server (see CMakeLists.txt): with another program holding the
// clipboard and the selection, no route takes the question out of the
// question window beside the movie.
TEST(Videoparse, NoCopyRouteTakesTheTextToAnotherProgram)
{
    if (!fakes::ClipboardHolder::available())
        GTEST_SKIP() << "only an X server shares the clipboard between programs";
    MovieFixture fx;
    auto w = fx.open(2, 1, -1);
    fakes::expectNoCopyRoute({
        {"Videoparse.VAparsetr",
         [&]() -> QTextEdit* {
             // The click is a toggle, so this counts on the question window being shut when it is
             // called.
             click(w, "cktg");
             return w->questionWindow()
                        ? w->questionWindow()->findChild<QTextEdit*>(QStringLiteral("VAparsetr"))
                        : nullptr;
         }},
    });
    delete w.data();
}

TEST(Videoparse, QuestionWindowStaysOnTopKeepsNoSelectionAndTheButtonSaysHide)
{
    MovieFixture fx;
    QDir(fx.dir.path()).mkpath(QStringLiteral("res/Videoparse"));
    const QColor open(200, 0, 0);
    const QColor closed(0, 0, 200);
    // Written before the window is built, so the pictures are there whenever it loads them. Red
    // marks the button while the question is open, blue while it is closed.
    for (const auto& [file, colour] : {std::pair{"yctg1.jpg", open}, std::pair{"cktg1.jpg", closed}}) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        img.save(fx.dir.filePath(QStringLiteral("res/Videoparse/") + QLatin1String(file)));
    }
    auto w = fx.open(2, 1, -1);
    auto* cktg = w->findChild<QLabel*>(QStringLiteral("cktg"));
    const auto shows = [cktg](const QColor& c) {
        const QColor got = cktg->pixmap().toImage().pixelColor(0, 0);
        // JPEG does not keep colours exactly, hence the margin of 10. Green is 0 in both pictures
        // and tells nothing.
        return qAbs(got.red() - c.red()) < 10 && qAbs(got.blue() - c.blue()) < 10;
    };
    EXPECT_TRUE(shows(closed));
    click(w, "cktg");
    ASSERT_TRUE(w->questionWindow());
    EXPECT_TRUE(shows(open));
    EXPECT_TRUE(w->questionWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* text = w->questionWindow()->findChild<QTextEdit*>(QStringLiteral("VAparsetr"));
    // Selects by code first, so there is a selection for the key release to clear; the mouse
    // release is tried the same way below.
    text->selectAll();
    QTest::keyRelease(text, Qt::Key_Shift);
    EXPECT_FALSE(text->textCursor().hasSelection());
    text->selectAll();
    // Sent to the viewport, since that is the widget of a QTextEdit that receives the mouse.
    QTest::mouseRelease(text->viewport(), Qt::LeftButton);
    EXPECT_FALSE(text->textCursor().hasSelection());
    click(w, "cktg");
    // Checked without delivering deferred deletes: the picture must change with the click itself,
    // not when the question window is finally destroyed.
    EXPECT_TRUE(shows(closed));
    delete w.data();
}
