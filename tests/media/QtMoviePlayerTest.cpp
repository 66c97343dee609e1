/*
 * Plays short generated movies in QtMoviePlayer and watches the QMediaPlayer inside it.
 * makeMovie() keeps one movie of each format for the run, and PlayerFixture puts a player into a
 * window. The tests then give orders and wait for a position or status with events running,
 * because loading and playing go on in the background. The MovieModule tests get their players
 * from ModuleMoviePlayerFactory instead, with and without a module to load.
 */
#include "media/QtMoviePlayer.h"

#include "media/MovieModule.h"

#include <QFile>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 3 s movie of a moving ball, made once with the same tool the installation uses.
QString makeMovie(bool wmv)
{
    // Static, so the folder and its movies last until the program ends and later tests reuse them.
    // made is indexed by the bool: 0 for WebM, 1 for Windows Media. A failed try is not stored, so
    // the next call tries again.
    static QTemporaryDir dir;
    static QString made[2];
    if (!made[wmv].isEmpty())
        return made[wmv];
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty())
        return {};
    const QString out = dir.filePath(wmv ? QStringLiteral("ball.wmv") : QStringLiteral("ball.webm"));
    // 30 frames at 10 per second give the 3 seconds on which the position checks rest.
    QStringList args{QStringLiteral("-q"),
                     QStringLiteral("videotestsrc"),
                     QStringLiteral("pattern=ball"),
                     QStringLiteral("num-buffers=30"),
                     QStringLiteral("!"),
                     QStringLiteral("video/x-raw,width=640,height=360,framerate=10/1"),
                     QStringLiteral("!"),
                     QStringLiteral("videoconvert"),
                     QStringLiteral("!")};
    if (wmv)
        args << QStringLiteral("avenc_wmv2") << QStringLiteral("!") << QStringLiteral("identity")
             << QStringLiteral("single-segment=true") << QStringLiteral("!") << QStringLiteral("avmux_asf");
    else
        args << QStringLiteral("vp8enc") << QStringLiteral("deadline=1") << QStringLiteral("!")
             << QStringLiteral("webmmux");
    args << QStringLiteral("!") << QStringLiteral("filesink") << QStringLiteral("location=") + out;
    QProcess proc;
    proc.start(gst, args);
    // A failed start, a run over 60 s and an error code all give an empty path, which NEED_MOVIE
    // turns into a skip.
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0)
        return {};
    made[wmv] = out;
    return out;
}

struct PlayerFixture {
    // Declared before the player that gets its address, so the window is built first and destroyed
    // last. The tests use engine to watch playback and give their orders through player.
    QWidget window;
    media::QtMoviePlayer player{&window};
    QMediaPlayer* engine = player.findChild<QMediaPlayer*>();
    QString movie;

    explicit PlayerFixture(bool wmv = false, bool fullScreen = true) : movie(makeMovie(wmv))
    {
        // Full screen like the movie window: the size that makes the first frame slow.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (fullScreen) {
            window.setGeometry(screen);
            player.view()->setGeometry(0, 0, screen.width(), screen.height() - 60);
        } else {
            window.setGeometry(100, 100, 800, 600);
            player.view()->setGeometry(300, 100, 450, 420);
        }
    }
    // Returns once the position is reached, or false after 15 s. Events are handled meanwhile, so
    // loading and playback can go on.
    bool reaches(qint64 ms)
    {
        return QTest::qWaitFor([&] { return engine->position() >= ms; }, 15000);
    }
};

// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself,
// ahead of whatever needs the movie.
#define NEED_MOVIE(f)                                                                                        \
    if ((f).movie.isEmpty())                                                                                 \
    GTEST_SKIP() << "gst-launch-1.0 with its encoders is not installed"

TEST(QtMoviePlayer, PlaysInAFullScreenViewShownAsTheMovieLoads)
{
    PlayerFixture f;
    NEED_MOVIE(f);
    ASSERT_NE(f.engine, nullptr);
    f.window.show();
    // The view's first paint sets up OpenGL while the movie loads, as when the
    // movie window opens; a play() at once used to leave it stalled, dark.
    f.player.play(f.movie);
    // The player must report Playing at once, without waiting for the load; real progress is
    // checked next.
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Playing);
    EXPECT_TRUE(f.reaches(1000)) << "position " << f.engine->position() << ", status "
                                 << int(f.engine->mediaStatus());
    EXPECT_EQ(f.engine->playbackState(), QMediaPlayer::PlayingState);
}

TEST(QtMoviePlayer, PlaysWebMAndWindowsMediaGivenBeforeOrAfterTheWindowShows)
{
    for (bool wmv : {false, true}) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::to_string(wmv) + std::to_string(before));
            PlayerFixture f(wmv, false);
            NEED_MOVIE(f);
            // With before set, play() comes ahead of the first show(); otherwise the second show()
            // finds the window already visible and changes nothing. WebM goes first, so if just
            // the Windows Media movie cannot be made, WebM has been tried before the skip.
            if (!before)
                f.window.show();
            f.player.play(f.movie);
            f.window.show();
            EXPECT_TRUE(f.reaches(1000))
                << "position " << f.engine->position() << ", status " << int(f.engine->mediaStatus());
        }
    }
}

TEST(QtMoviePlayer, StopWhileLoadingKeepsTheMovieStill)
{
    PlayerFixture f;
    NEED_MOVIE(f);
    f.window.show();
    f.player.play(f.movie);
    f.player.stop();
    // The load goes on after stop(). LoadedMedia is the point at which a play request still
    // waiting would start the engine, so the state is checked there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.engine->mediaStatus() == QMediaPlayer::LoadedMedia; }, 15000));
    EXPECT_EQ(f.engine->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Stopped);
}

TEST(QtMoviePlayer, LoadWaitsStoppedThenPlayPauseAndStopDriveIt)
{
    PlayerFixture f(false, false);
    NEED_MOVIE(f);
    f.window.show();
    f.player.load(f.movie);
    // Half a second gives a movie that would start by itself the time to show it.
    QTest::qWait(500);
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Stopped);
    EXPECT_EQ(f.engine->position(), 0);
    f.player.play();
    EXPECT_TRUE(f.reaches(500));
    f.player.pause();
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Paused);
    const qint64 at = f.engine->position();
    QTest::qWait(400);
    // A running movie would move about 400 ms during this wait; less than 200 is allowed for the
    // pause to take hold.
    EXPECT_LT(f.engine->position() - at, 200);
    f.player.play();
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Playing);
    f.player.stop();
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Stopped);
    // Pause acts only while playing.
    f.player.pause();
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Stopped);
}

TEST(QtMoviePlayer, LoopStartsTheMovieAgain)
{
    PlayerFixture f(false, false);
    NEED_MOVIE(f);
    f.window.show();
    f.player.setLoop(true);
    f.player.play(f.movie);
    // Waits until near the end of the 3 s, so that a position under 1000 afterwards means a new
    // start. It must also be above 0, where a stopped player could stand.
    ASSERT_TRUE(f.reaches(2500));
    // Past its 3 s end it runs again from the start instead of stopping.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.engine->position() < 1000 && f.engine->position() > 0; }, 5000));
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Playing);
}

TEST(QtMoviePlayer, PlayAfterTheEndStartsAgain)
{
    PlayerFixture f(true, false);
    NEED_MOVIE(f);
    f.window.show();
    f.player.play(f.movie);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.engine->mediaStatus() == QMediaPlayer::EndOfMedia; }, 15000));
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Stopped);
    // The movie has ended near 3000, so a position under 2000 shows a new start, and reaching 1000
    // after that shows that it keeps running.
    f.player.play();
    EXPECT_EQ(f.player.playState(), media::MoviePlayer::Playing);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.engine->position() > 0 && f.engine->position() < 2000; }, 5000))
        << "position " << f.engine->position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.engine->position() >= 1000; }, 5000))
        << "position " << f.engine->position();
}

TEST(QtMoviePlayer, MissingFolderOrBrokenFileStaysSilentAndStopped)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("broken.wmv")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a movie");
    broken.close();
    QWidget window;
    media::QtMoviePlayer player(&window);
    window.show();
    // The same player takes a missing name, a folder, a file with no movie in it and an empty name
    // in turn, so one failure must not upset the next.
    for (const QString& file : {dir.filePath(QStringLiteral("missing.wmv")), dir.path() + QLatin1Char('/'),
                                broken.fileName(), QString()}) {
        SCOPED_TRACE(file.toStdString());
        player.play(file);
        // An error may arrive some time after play(). The play() that follows has nothing to run
        // and must not turn the state to Playing.
        QTest::qWait(300);
        player.play();
        EXPECT_EQ(player.playState(), media::MoviePlayer::Stopped);
    }
}

TEST(QtMoviePlayer, FullScreenFillsTheScreenAndEscLeavesIt)
{
    PlayerFixture f(false, false);
    f.window.show();
    // Taken while the view is still a child, in the window's coordinates; Esc must make it a child
    // again at this place. No movie is given in this test, yet canPlay() holds at the end.
    const QRect normal = f.player.view()->geometry();
    f.player.setFullScreen(true);
    EXPECT_TRUE(f.player.view()->isWindow());
    EXPECT_EQ(f.player.view()->geometry(), QGuiApplication::primaryScreen()->geometry());
    QTest::keyClick(f.player.view(), Qt::Key_Escape);
    EXPECT_FALSE(f.player.view()->isWindow());
    EXPECT_EQ(f.player.view()->geometry(), normal);
    EXPECT_TRUE(f.player.canPlay());
}

// The program makes its players through the movie module it loads at the first movie.
TEST(MovieModule, PlayersComeFromTheModuleLoadedAtTheFirstMovie)
{
    const QString movie = makeMovie(false);
    // Declared before the window and the players, so the factory outlives both.
    media::ModuleMoviePlayerFactory factory(QStringLiteral(MOVIE_MODULE_PATH));
    QWidget window;
    const std::unique_ptr<media::MoviePlayer> first(factory.create(&window));
    const std::unique_ptr<media::MoviePlayer> second(factory.create(&window));
    EXPECT_TRUE(factory.loadError().isEmpty()) << factory.loadError().toStdString();
    ASSERT_NE(first->view(), nullptr);
    EXPECT_TRUE(first->view()->inherits("QVideoWidget"));
    EXPECT_EQ(first->view()->parentWidget(), &window);
    EXPECT_NE(second->view(), first->view());
    if (movie.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 with vp8enc is not installed";
    window.resize(640, 400);
    first->view()->setGeometry(0, 0, 640, 360);
    window.show();
    first->play(movie);
    const auto engines = window.findChildren<QMediaPlayer*>();
    ASSERT_EQ(engines.size(), 2);
    // findChildren() does not tell which engine belongs to first, so progress in either one
    // counts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engines[0]->position() >= 1000 || engines[1]->position() >= 1000; },
                                15000));
}

// A module that cannot be loaded leaves a message in loadError(), but create() still returns a
// player with a view of another class inside the window. play() and stop() on it must pass without
// a crash.
TEST(MovieModule, WithoutTheModuleTheViewStaysDark)
{
    media::ModuleMoviePlayerFactory factory(QStringLiteral("/nonexistent/MoviePlayer.so"));
    QWidget window;
    const std::unique_ptr<media::MoviePlayer> player(factory.create(&window));
    EXPECT_FALSE(factory.loadError().isEmpty());
    ASSERT_NE(player->view(), nullptr);
    EXPECT_FALSE(player->view()->inherits("QVideoWidget"));
    EXPECT_EQ(player->view()->parentWidget(), &window);
    player->play(QStringLiteral("/nonexistent/movie.webm"));
    player->stop();
}

}  // namespace
