#include "media/QtMoviePlayer.h"

#include "media/MovieModule.h"

#include <QGuiApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 3 s VP8 movie of a moving ball, made with the same tool the installation uses.
QString makeMovie(const QTemporaryDir& dir)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty())
        return {};
    const QString out = dir.filePath(QStringLiteral("ball.webm"));
    QProcess proc;
    proc.start(gst, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                     QStringLiteral("num-buffers=30"), QStringLiteral("!"),
                     QStringLiteral("video/x-raw,width=640,height=360,framerate=10/1"), QStringLiteral("!"),
                     QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("vp8enc"),
                     QStringLiteral("deadline=1"), QStringLiteral("!"), QStringLiteral("webmmux"),
                     QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + out});
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0)
        return {};
    return out;
}

struct PlayerFixture {
    QTemporaryDir dir;
    QWidget window;
    media::QtMoviePlayer player{&window};
    QMediaPlayer* engine = player.findChild<QMediaPlayer*>();
    QString movie = makeMovie(dir);

    PlayerFixture()
    {
        // Full screen like the movie window: the size that makes the first frame slow.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        window.setGeometry(screen);
        player.view()->setGeometry(0, 0, screen.width(), screen.height() - 60);
        window.show();
    }
};

TEST(QtMoviePlayer, PlaysInAFullScreenViewShownAsTheMovieLoads)
{
    PlayerFixture f;
    if (f.movie.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 with vp8enc is not installed";
    ASSERT_NE(f.engine, nullptr);
    // The view's first paint sets up OpenGL while the movie loads, as when the
    // movie window opens; a play() at once used to leave it stalled, dark.
    f.player.play(f.movie);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.engine->position() >= 1000; }, 15000))
        << "position " << f.engine->position() << ", status " << int(f.engine->mediaStatus());
    EXPECT_EQ(f.engine->playbackState(), QMediaPlayer::PlayingState);
}

TEST(QtMoviePlayer, StopWhileLoadingKeepsTheMovieStill)
{
    PlayerFixture f;
    if (f.movie.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 with vp8enc is not installed";
    ASSERT_NE(f.engine, nullptr);
    f.player.play(f.movie);
    f.player.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.engine->mediaStatus() == QMediaPlayer::LoadedMedia; }, 15000));
    EXPECT_EQ(f.engine->playbackState(), QMediaPlayer::StoppedState);
}

// The program makes its players through the movie module it loads at the first movie.
TEST(MovieModule, PlayersComeFromTheModuleLoadedAtTheFirstMovie)
{
    QTemporaryDir dir;
    const QString movie = makeMovie(dir);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return engines[0]->position() >= 1000 || engines[1]->position() >= 1000; },
                                15000));
}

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
