/*
 * Opens the guide video window against a fake movie player and checks the calls that player logs
 * and the picture file each button shows. A test opens the window through GuideFixture with a
 * video kind, sends mouse events, then compares the log, the player state and the pictures.
 * Opening with kind 1 or 2 already logs a play call, so tests that count the calls of a click
 * clear the log first. The play button's tag links one click to the next: it tells a first click
 * from a second and selects the resting pictures.
 */
#include "media/ShowJKWQ.h"

#include "MediaWindowFixture.h"
#include "media/JKWQPic.h"

#include <QMetaObject>
#include <gtest/gtest.h>

namespace {

struct GuideFixture : MediaFixture {
    media::ShowJKWQ* open(qint16 kind)
    {
        // The kind must be set before the window is created, because the window starts its video
        // while opening, without a click.
        gm->GuideVideoKind = kind;
        return MediaFixture::open<media::ShowJKWQ>(QStringLiteral("ShowJKWQ"));
    }
    fakes::FakeMoviePlayer* player() { return players.named(QStringLiteral("WindowsMediaPlayer9")); }
    QString picture(QWidget* w, int i) { return button(w, QStringLiteral("JKWQPic(%1)").arg(i))->picture(); }
};

}  // namespace

TEST(ShowJKWQ, PlaysTheGuideVideoOfTheKindByItself)
{
    const struct {
        qint16 kind;
        // Null stands for a kind that plays nothing; 0 and 3 are the values just outside the two
        // known kinds.
        const char* video;
    } rows[] = {{1, "Video/main.wmv"}, {2, "Video/shuoming.wmv"}, {0, nullptr}, {3, nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        GuideFixture fx;
        QDir().mkpath(fx.file(QStringLiteral("Video")));
        auto* w = fx.open(r.kind);
        const QStringList expected =
            r.video ? QStringList{QStringLiteral("play ") + fx.file(QString::fromLatin1(r.video))}
                    : QStringList{};
        EXPECT_EQ(fx.player()->calls, expected);
        // The play button keeps its empty Tag and its resting picture while the video plays.
        EXPECT_EQ(w->buttons().tag(), QString());
        EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play1.bmp"));
    }
}

TEST(ShowJKWQ, TheMenusPictureReplacesTheWindowsOwn)
{
    GuideFixture fx;
    auto* w = fx.open(1);
    EXPECT_EQ(w->backgroundPicture(), QStringLiteral("res\\img\\c机考误区.bmp"));
    // 背景.bmp is loaded first, yet another picture is showing once the window is open, so the later
    // one has to win.
    EXPECT_EQ(fx.pictures.loads.first(), QStringLiteral("res\\img\\背景.bmp"));
    // The call goes by method name, so setPicture must stay invokable with one QString; otherwise
    // invokeMethod returns false and the test stops here.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "setPicture",
                                          Q_ARG(QString, QStringLiteral("res\\img\\VF软件说明.gif"))));
    EXPECT_EQ(w->backgroundPicture(), QStringLiteral("res\\img\\VF软件说明.gif"));
    EXPECT_EQ(fx.pictures.loads.last(), QStringLiteral("res\\img\\VF软件说明.gif"));
}

TEST(ShowJKWQ, FirstPlayClickChangesNothingAudibleSecondPauses)
{
    GuideFixture fx;
    auto* w = fx.open(1);
    auto* p = fx.player();
    p->calls.clear();
    fx.click(w, QStringLiteral("JKWQPic(0)"));
    // The video already runs from opening, so this click only repeats play and turns the tag from
    // empty to 1. The second click finds the player in the same Playing state but the tag set, and
    // pauses.
    EXPECT_EQ(p->calls, QStringList{QStringLiteral("play")});
    EXPECT_EQ(p->state, fakes::FakeMoviePlayer::Playing);
    EXPECT_EQ(w->buttons().tag(), QStringLiteral("1"));
    EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play2.bmp"));
    fx.click(w, QStringLiteral("JKWQPic(0)"));
    EXPECT_EQ(p->calls.last(), QStringLiteral("pause"));
    EXPECT_EQ(p->state, fakes::FakeMoviePlayer::Paused);
    EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play1.bmp"));
}

TEST(ShowJKWQ, FullScreenOnlyWhilePlaying)
{
    for (int state :
         {fakes::FakeMoviePlayer::Playing, fakes::FakeMoviePlayer::Paused, fakes::FakeMoviePlayer::Stopped}) {
        SCOPED_TRACE(state);
        GuideFixture fx;
        auto* w = fx.open(2);
        auto* p = fx.player();
        // Forcing the state on the fake leaves the tag alike in all three rounds, so only the
        // player's state can decide about full screen.
        p->state = state;
        p->calls.clear();
        fx.click(w, QStringLiteral("JKWQPic(1)"));
        EXPECT_EQ(p->fullScreen, state == fakes::FakeMoviePlayer::Playing);
        EXPECT_EQ(p->calls, state == fakes::FakeMoviePlayer::Playing
                                ? (QStringList{QStringLiteral("fullscreen on"), QStringLiteral("play")})
                                : QStringList{});
        EXPECT_EQ(fx.picture(w, 1), QStringLiteral("res\\back2.bmp"));
    }
}

TEST(ShowJKWQ, RestingPicturesFollowThePlayButtonsTag)
{
    GuideFixture fx;
    auto* w = fx.open(1);
    // A point of the window away from the buttons; moving there ends the hover and brings back the
    // resting pictures.
    const auto background = [&] { MediaFixture::moveOver(w, QPoint(700, 40)); };
    const auto pictures = [&] { return QStringList{fx.picture(w, 0), fx.picture(w, 1), fx.picture(w, 2)}; };
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(0)")));
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(1)")));
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(2)")));
    EXPECT_EQ(pictures(), (QStringList{QStringLiteral("res\\play3.bmp"), QStringLiteral("res\\back3.bmp"),
                                       QStringLiteral("res\\stop3.bmp")}));
    background();
    EXPECT_EQ(pictures(), (QStringList{QStringLiteral("res\\play1.bmp"), QStringLiteral("res\\back1.bmp"),
                                       QStringLiteral("res\\stop1.bmp")}));
    fx.click(w, QStringLiteral("JKWQPic(0)"));
    background();
    // One tag drives all three buttons: after a play click they rest on their number 2 pictures,
    // and after stop on number 1 again.
    EXPECT_EQ(pictures(), (QStringList{QStringLiteral("res\\play2.bmp"), QStringLiteral("res\\back2.bmp"),
                                       QStringLiteral("res\\stop2.bmp")}));
    fx.click(w, QStringLiteral("JKWQPic(2)"));
    EXPECT_EQ(fx.player()->calls.last(), QStringLiteral("stop"));
    background();
    EXPECT_EQ(pictures(), (QStringList{QStringLiteral("res\\play1.bmp"), QStringLiteral("res\\back1.bmp"),
                                       QStringLiteral("res\\stop1.bmp")}));
}

TEST(ShowJKWQ, CloseUnloadsAndShowsTheMenu)
{
    GuideFixture fx;
    // QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<QWidget> w = fx.open(1);
    QTest::mousePress(fx.button(w, QStringLiteral("guanbi")), Qt::LeftButton);
    EXPECT_EQ(fx.button(w, QStringLiteral("guanbi"))->picture(), QStringLiteral("res\\img\\PP1.bmp"));
    QTest::mouseRelease(fx.button(w, QStringLiteral("guanbi")), Qt::LeftButton);
    MediaFixture::flush();
    EXPECT_TRUE(w.isNull());
    // The first log entry comes from opening the window, so mid(1) leaves only what closing added.
    EXPECT_EQ(fx.windows.log.mid(1),
              (QStringList{QStringLiteral("unload ShowJKWQ"), QStringLiteral("show FunctionForm")}));
}
