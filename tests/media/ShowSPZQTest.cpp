/*
 * Drives the ShowSPZQ window with fake players and dialogs and compares what the players were told
 * to do. A row put into TWO_C_SPCJ before open() becomes a chapter node, and a click on that node
 * ends in a call on the movie player SK, while wmpVideo carries the background music. Both players
 * appear only after the window's first paint, so open() waits for them before a test looks at
 * their calls. Call lists and player states carry over from step to step within a test, which is
 * why many steps clear the list first.
 */
#include "media/ShowSPZQ.h"

#include "MediaWindowFixture.h"
#include "fakes/ListCopy.h"
#include "fakes/OpeningChecks.h"

#include "platform/Twips.h"

#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Rows name Flash files such as c1.swf, while the flash folder holds files with the same base name
// in another format. Empty files are enough, as the players are fakes and the checks compare
// paths.
struct LectureFixture : MediaFixture {
    LectureFixture()
    {
        // addChapter() inserts without naming columns, so it depends on this column order.
        exec(QStringLiteral("CREATE TABLE TWO_C_SPCJ (ZJ INTEGER, Name TEXT, File TEXT)"));
        QDir().mkpath(file(QStringLiteral("flash")));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement. The extensions differ so that one chapter has to be found as webm and the
        // other as mp4.
        for (const char* name : {"begin.webm", "c1.webm", "c2.mp4"})
            QFile(file(QStringLiteral("flash/") + QLatin1String(name))).open(QIODevice::WriteOnly);
    }
    void addChapter(int zj, const QString& name, const QString& swf)
    {
        exec(QStringLiteral("INSERT INTO TWO_C_SPCJ VALUES (?, ?, ?)"), {zj, name, swf});
    }
    // Opened as the menu's start button opens it; the players come after its first paint.
    media::ShowSPZQ* open()
    {
        // Qualified because this struct's own open() hides the base's template of the same name.
        auto* w = MediaFixture::open<media::ShowSPZQ>(QStringLiteral("ShowSPZQ"));
        // movie() and music() give null until the players exist; the wait runs the event loop
        // until both do or 5 seconds are over. EXPECT is used because a fatal ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([this] { return movie() && music(); }, 5000));
        return w;
    }
    fakes::FakeMoviePlayer* movie() { return players.named(QStringLiteral("SK")); }
    fakes::FakeMoviePlayer* music() { return players.named(QStringLiteral("wmpVideo")); }
    // Flattens the tree to one string per node, root first and then its direct children in order.
    // Each string is the key kept under Qt::UserRole, a space and the shown text. The tree must
    // already have its root, which is used without a check.
    static QStringList nodes(media::ShowSPZQ* w)
    {
        QStringList out;
        QTreeWidgetItem* root = w->tree()->topLevelItem(0);
        out << root->data(0, Qt::UserRole).toString() + QLatin1Char(' ') + root->text(0);
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->data(0, Qt::UserRole).toString() + QLatin1Char(' ')
                       + root->child(i)->text(0);
        return out;
    }
    // isVisible() also needs the window itself to be shown, so this says nothing useful before
    // open().
    static bool visible(QWidget* w, const char* name)
    {
        return button(w, QString::fromLatin1(name))->isVisible();
    }
};

}  // namespace

TEST(ShowSPZQ, OpensWithTheIntroductionTheMusicAndTheTree)
{
    LectureFixture fx;
    fx.addChapter(1, QStringLiteral("概述"), QStringLiteral("c1.swf"));
    fx.addChapter(2, QStringLiteral("数据类型"), QStringLiteral("c2.swf"));
    auto* w = fx.open();
    // The whole list is compared, so order counts: looping is switched on before the file starts,
    // and no further call is allowed.
    EXPECT_EQ(fx.movie()->calls,
              (QStringList{QStringLiteral("loop on"),
                           QStringLiteral("play ") + fx.file(QStringLiteral("flash/begin.webm"))}));
    EXPECT_EQ(fx.music()->calls,
              (QStringList{QStringLiteral("volume 30"), QStringLiteral("loop on"),
                           QStringLiteral("play ") + fx.file(QStringLiteral("music/music.mp3"))}));
    // The row (1, 概述) gives the key C1 and the text 第1章_概述; the root has the key X1.
    EXPECT_EQ(LectureFixture::nodes(w),
              (QStringList{QStringLiteral("X1 Lintra 视频串讲"), QStringLiteral("C1 第1章_概述"),
                           QStringLiteral("C2 第2章_数据类型")}));
    EXPECT_TRUE(w->tree()->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(LectureFixture::visible(w, "TZ"));
    EXPECT_FALSE(LectureFixture::visible(w, "BF"));
    EXPECT_EQ(w->backgroundPicture(), QStringLiteral("res\\img\\串讲背景.gif"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("wmpFile"))->text(), QStringLiteral("music.mp3"));
    auto* timer = w->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
}

// No chapter looks chosen when the window opens, also once the tree has the focus.
TEST(ShowSPZQ, OpensWithNoChapterChosen)
{
    LectureFixture fx;
    fx.addChapter(1, QStringLiteral("概述"), QStringLiteral("c1.swf"));
    fx.addChapter(2, QStringLiteral("数据类型"), QStringLiteral("c2.swf"));
    auto* w = fx.open();
    // A Qt item view that gains the focus without a current item makes one current, so the check
    // has to come after the window is active.
    checks::showActive(w);
    checks::expectNothingChosen(w->tree());
}

// The chapter tree copies nothing.
TEST(ShowSPZQ, TheTreeCopiesNothing)
{
    LectureFixture fx;
    fx.addChapter(1, QStringLiteral("概述"), QStringLiteral("c1.swf"));
    auto* w = fx.open();
    checks::expectCopyKeysCopyNothing(w->tree(), 0);
}

// What a paint of the window found: the tree, the buttons, the players made so far.
class PaintProbe : public QObject {
public:
    // Keeps only a reference, so the fixture that owns the players must outlive the probe.
    explicit PaintProbe(const fakes::FakeMoviePlayers& players) : m_players(players) {}
    int paints = 0;
    size_t playersAtFirstPaint = 0;
    // Stays -1 when no paint came or the tree had no root yet, which keeps those cases apart from
    // a root with 0 chapters.
    int nodesAtFirstPaint = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The && chain raises the count for paint events alone, and the snapshot is taken at the
        // first one. A filter runs before the widget handles the event, so this is the state the
        // first picture is drawn from.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && ++paints == 1) {
            playersAtFirstPaint = m_players.players.size();
            const auto* tree = static_cast<QWidget*>(watched)->findChild<QTreeWidget*>();
            nodesAtFirstPaint = tree && tree->topLevelItem(0) ? tree->topLevelItem(0)->childCount() : -1;
        }
        // False passes the event on; true would swallow it, and the window would never paint.
        return false;
    }

private:
    const fakes::FakeMoviePlayers& m_players;
};

TEST(ShowSPZQ, TheWindowIsDrawnBeforeTheMoviesLoad)
{
    // Making the players loads the movie module and the first movie, which
    // takes seconds: the window's first picture, tree and buttons included,
    // comes before it.
    LectureFixture fx;
    fx.addChapter(1, QStringLiteral("概述"), QStringLiteral("c1.swf"));
    PaintProbe probe(fx.players);
    // The probe has to be installed before the window is shown, or the first paint would be
    // missed. Hence the factory of its own and the direct show() below in place of the fixture's
    // open(), which returns only once the players exist.
    fx.windows.factories[QStringLiteral("ShowSPZQ")] = [&fx, &probe] {
        auto* w = new media::ShowSPZQ(fx.deps());
        w->installEventFilter(&probe);
        return w;
    };
    fx.windows.show(QStringLiteral("ShowSPZQ"));
    // Right after show() there is still no player; making them is left to the event loop, which
    // qWaitFor() runs next.
    EXPECT_TRUE(fx.players.players.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fx.movie() && fx.music(); }, 5000));
    EXPECT_GE(probe.paints, 1);
    EXPECT_EQ(probe.playersAtFirstPaint, 0u);
    // One child for the one chapter added above: the tree was already filled when the first paint
    // arrived.
    EXPECT_EQ(probe.nodesAtFirstPaint, 1);
    auto* w = static_cast<media::ShowSPZQ*>(fx.windows.loaded(QStringLiteral("ShowSPZQ")));
    EXPECT_TRUE(LectureFixture::visible(w, "TZ"));
    // Then the introduction plays in its place and the music starts.
    EXPECT_TRUE(fx.movie()->view()->isVisible());
    // At 15 twips to the pixel, the left and top of 3240 and 1320 come to 216 and 88 pixels.
    EXPECT_EQ(fx.movie()->view()->geometry(), platform::twipsRect(3240, 1320, 8175, 6975));
    EXPECT_EQ(fx.movie()->state, fakes::FakeMoviePlayer::Playing);
    EXPECT_EQ(fx.music()->state, fakes::FakeMoviePlayer::Playing);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("wmpState"))->text(), QStringLiteral("正在播放"));
    EXPECT_TRUE(w->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    // Exactly the movie and the music player, so neither was made twice.
    EXPECT_EQ(fx.players.players.size(), 2u);
}

// Builds a fresh fixture for each row, because the tree is filled at opening and the subject and
// table must be in place before that.
TEST(ShowSPZQ, TreesFromRowsAndSubjects)
{
    const struct {
        const char* subject;
        bool table;
        bool duplicate;
        QStringList nodes;
    } rows[] = {
        {"T", true, false, {QStringLiteral("X1 Lintra 视频串讲")}},
        {"T",
         true,
         true,
         {QStringLiteral("X1 Lintra 视频串讲"), QStringLiteral("C4 第4章_甲"),
          QStringLiteral("C5 第5章_丙")}},
        {"T", false, false, {QStringLiteral("X1 Lintra 视频串讲")}},
        {"P", false, false, {QStringLiteral("X1 VF视频串讲")}},
        {"X", true, true, {QStringLiteral("X1 ")}},
    };
    // With duplicate set, the chapters are 4 甲, 4 乙 and 5 丙. The second 4 is dropped and the first
    // keeps its name, yet 5 still follows, so a repeated number does not end the filling. Subject
    // X gets a root without text and no chapters, although its table has rows.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.subject) + (r.table ? " table" : "") + (r.duplicate ? " duplicate" : ""));
        LectureFixture fx;
        fx.gm->SubjectCode = QString::fromLatin1(r.subject);
        if (!r.table)
            fx.exec(QStringLiteral("DROP TABLE TWO_C_SPCJ"));
        if (r.duplicate) {
            fx.addChapter(4, QStringLiteral("甲"), QStringLiteral("c1.swf"));
            fx.addChapter(4, QStringLiteral("乙"), QStringLiteral("c2.swf"));
            fx.addChapter(5, QStringLiteral("丙"), QStringLiteral("c2.swf"));
        }
        auto* w = fx.open();
        EXPECT_EQ(LectureFixture::nodes(w), r.nodes);
        // A click on the root changes nothing; the introduction keeps playing.
        w->TreeView1_NodeClick(QStringLiteral("X1"));
        // The two calls are those of the opening, loop on and play; a third would mean the root
        // click reached the player.
        EXPECT_EQ(fx.movie()->calls.size(), 2);
    }
}

// Follows a click from the node through the table row to a file: c2.swf is looked up by its base
// name and found as c2.mp4.
TEST(ShowSPZQ, ANodeClickPlaysTheChaptersStandIn)
{
    LectureFixture fx;
    fx.addChapter(1, QStringLiteral("概述"), QStringLiteral("c1.swf"));
    fx.addChapter(2, QStringLiteral("数据类型"), QStringLiteral("c2.swf"));
    fx.addChapter(3, QStringLiteral("没有动画"), QStringLiteral("none.swf"));
    auto* w = fx.open();
    QTreeWidgetItem* root = w->tree()->topLevelItem(0);
    // visualItemRect() answers in viewport coordinates, so the click must go to the viewport and
    // not to the tree. The index counts from 0: clickNode(1) hits chapter 2.
    const auto clickNode = [&](int i) {
        QTreeWidgetItem* node = root->child(i);
        const QRect r = w->tree()->visualItemRect(node);
        QTest::mouseClick(w->tree()->viewport(), Qt::LeftButton, {}, r.center());
    };
    clickNode(1);
    EXPECT_EQ(fx.movie()->calls.last(), QStringLiteral("play ") + fx.file(QStringLiteral("flash/c2.mp4")));
    clickNode(0);
    EXPECT_EQ(fx.movie()->calls.last(), QStringLiteral("play ") + fx.file(QStringLiteral("flash/c1.webm")));
    // No playable file beside the Flash name: the area goes silent.
    clickNode(2);
    EXPECT_EQ(fx.movie()->calls.last(), QStringLiteral("play "));
    // A chapter no longer in the table changes nothing.
    fx.exec(QStringLiteral("DELETE FROM TWO_C_SPCJ WHERE ZJ = 1"));
    // The node is still in the tree built at opening, but the click looks for the row in the table
    // again and finds none, so the count must stay the same.
    const int before = int(fx.movie()->calls.size());
    clickNode(0);
    EXPECT_EQ(fx.movie()->calls.size(), before);
}

// Walks the music player through paused, playing and stopped. The buttons act on the player's real
// state, not on which of them is shown, and the timer starts the music from stopped only.
// Timer1_Timer() is called directly to avoid waiting out its interval.
TEST(ShowSPZQ, MusicButtonsAndTheTimer)
{
    LectureFixture fx;
    auto* w = fx.open();
    auto* music = fx.music();
    music->calls.clear();
    // TZ pauses and swaps; the timer leaves a paused player paused.
    fx.click(w, QStringLiteral("TZ"));
    EXPECT_EQ(music->calls, QStringList{QStringLiteral("pause")});
    EXPECT_FALSE(LectureFixture::visible(w, "TZ"));
    EXPECT_TRUE(LectureFixture::visible(w, "BF"));
    // Two ticks, so that a later one is shown to leave the pause alone as well as the first.
    w->Timer1_Timer();
    w->Timer1_Timer();
    EXPECT_EQ(music->state, fakes::FakeMoviePlayer::Paused);
    // BF resumes from paused.
    fx.click(w, QStringLiteral("BF"));
    EXPECT_EQ(music->calls.last(), QStringLiteral("play"));
    EXPECT_EQ(music->state, fakes::FakeMoviePlayer::Playing);
    EXPECT_TRUE(LectureFixture::visible(w, "TZ"));
    // Stopped when TZ is clicked: only the swap; the timer starts the music again.
    music->state = fakes::FakeMoviePlayer::Stopped;
    music->calls.clear();
    // TZ pauses only a player that is playing, so no call is made here, but BF still takes its
    // place.
    fx.click(w, QStringLiteral("TZ"));
    EXPECT_TRUE(music->calls.isEmpty());
    EXPECT_TRUE(LectureFixture::visible(w, "BF"));
    w->Timer1_Timer();
    EXPECT_EQ(music->calls, QStringList{QStringLiteral("play")});
    EXPECT_EQ(music->state, fakes::FakeMoviePlayer::Playing);
    // BF while playing only swaps the buttons; TZ then pauses.
    music->calls.clear();
    // The timer restarted the music after TZ had given way to BF, so BF can now be clicked while
    // the player is already playing.
    fx.click(w, QStringLiteral("BF"));
    EXPECT_TRUE(music->calls.isEmpty());
    fx.click(w, QStringLiteral("TZ"));
    EXPECT_EQ(music->calls, QStringList{QStringLiteral("pause")});
}

// Shows that the name of the last choice outlives its dialog, which makes Cancel behave
// differently before and after a first choice.
TEST(ShowSPZQ, ChoosingAnotherTuneAndCancelling)
{
    LectureFixture fx;
    auto* w = fx.open();
    auto* music = fx.music();
    music->calls.clear();
    // Cancel before any choice: nothing.
    fx.dialogs.fileAnswers = {std::nullopt};
    fx.click(w, QStringLiteral("file"));
    EXPECT_TRUE(music->calls.isEmpty());
    // Must stop here on a wrong size, as element 0 is read next. The reference is used only before
    // the next click on file, which adds another request.
    ASSERT_EQ(fx.dialogs.fileRequests.size(), 1u);
    const auto& request = fx.dialogs.fileRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("选择音频文件"));
    EXPECT_EQ(request.filters,
              (QList<platform::FileFilter>{{QStringLiteral("All Files (*.*)"), {QStringLiteral("*.*")}},
                                           {QStringLiteral("Files(*.mp3)"), {QStringLiteral("*.mp3")}}}));
    EXPECT_TRUE(request.fileName.isEmpty());
    // A choice while paused plays the new tune with BF still shown.
    fx.click(w, QStringLiteral("TZ"));
    fx.dialogs.fileAnswers = {QStringLiteral("/music/其他.mp3")};
    fx.click(w, QStringLiteral("file"));
    // A choice starts the tune at once even from pause, but does not touch the buttons, so BF
    // stays although music is playing.
    EXPECT_EQ(music->calls.last(), QStringLiteral("play /music/其他.mp3"));
    EXPECT_EQ(music->state, fakes::FakeMoviePlayer::Playing);
    EXPECT_TRUE(LectureFixture::visible(w, "BF"));
    EXPECT_TRUE(music->loop);
    // The label shows the name without its folder: /music/其他.mp3 becomes 其他.mp3.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("wmpFile"))->text(), QStringLiteral("其他.mp3"));
    // Cancel after a choice: the dialog kept that name, and the player gets it again.
    music->calls.clear();
    fx.dialogs.fileAnswers = {std::nullopt};
    fx.click(w, QStringLiteral("file"));
    EXPECT_EQ(fx.dialogs.fileRequests.back().fileName, QStringLiteral("/music/其他.mp3"));
    EXPECT_EQ(music->calls, QStringList{QStringLiteral("play /music/其他.mp3")});
}

TEST(ShowSPZQ, CloseUnloadsAndShowsTheMenuPictureButtonsSwap)
{
    LectureFixture fx;
    // A QPointer turns null when the window is deleted, which is what the end of the test looks
    // for.
    QPointer<QWidget> w = fx.open();
    for (const auto& [name, pressed, normal] :
         {std::tuple{"TZ", u"视频串讲停止音乐2-2.bmp", u"视频串讲停止音乐1-2.bmp"},
          std::tuple{"file", u"视频串讲其他音乐2-2.bmp", u"视频串讲其他音乐1-2.bmp"},
          std::tuple{"zuixiaohua", u"OO1.bmp", u"OO2.bmp"}}) {
        SCOPED_TRACE(name);
        auto* b = MediaFixture::button(w, QString::fromLatin1(name));
        // Answers with Cancel should a dialog open; before any choice that changes nothing.
        fx.dialogs.fileAnswers = {std::nullopt};
        // The right button changes the pictures too, and the window stays open for the next row.
        QTest::mousePress(b, Qt::RightButton);
        EXPECT_EQ(b->picture(), QStringLiteral("res\\img\\") + QString::fromUtf16(pressed));
        QTest::mouseRelease(b, Qt::RightButton);
        EXPECT_EQ(b->picture(), QStringLiteral("res\\img\\") + QString::fromUtf16(normal));
    }
    fx.click(w, QStringLiteral("guanbi"));
    // The deletion need not have happened when click() returns, so the pointer is checked after
    // flush().
    MediaFixture::flush();
    EXPECT_TRUE(w.isNull());
    // Skips the first log entry, written when the window was opened. The window is unloaded before
    // the menu is shown.
    EXPECT_EQ(fx.windows.log.mid(1),
              (QStringList{QStringLiteral("unload ShowSPZQ"), QStringLiteral("show FunctionForm")}));
}
