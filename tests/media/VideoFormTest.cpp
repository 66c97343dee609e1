/*
 * Opens the VideoForm window on settings files written for each test and checks its item list, its
 * player and its buttons. sys.ini gives the count, captions, tooltips and the video loaded at
 * opening; sys1.ini gives the clip each item plays. Mouse events go in at the widgets, and the
 * results are read from the fake player's calls, the pictures, the text colours and the Tags. The
 * settings have to be written before open(), which reads them.
 */
#include "media/VideoForm.h"

#include "MediaWindowFixture.h"
#include "fakes/SpecialFiles.h"
#include "media/ItemColumn.h"
#include "media/JKWQPic.h"
#include "platform/Twips.h"
#include "platform/WindowDrag.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The files number items from 1 and the list from 0, so item 2 shows caption3 and plays filename3
// of sys1.ini.
struct DemoFixture : MediaFixture {
    // sys.ini with `count` items, sys1.ini with a clip for each.
    void writeSettings(const QString& count, int items)
    {
        // The count is text and separate from the number of items written, so a test can pass
        // values like 2.5 or abc.
        QString sys = QStringLiteral("[avi3]\r\ncount=") + count + QStringLiteral("\r\n");
        QString sys1 = QStringLiteral("[avi3]\r\n");
        for (int i = 1; i <= items; ++i) {
            sys += QStringLiteral("caption%1=演示%1\r\nToolTipText%1=提示%1\r\n").arg(i);
            sys1 += QStringLiteral("filename%1=Video\\d%1.wmv\r\n").arg(i);
        }
        // Still in the avi3 section. This filename1 is the video loaded at opening and differs
        // from filename1 in sys1.ini, so a mix-up of the two files would show.
        sys += QStringLiteral("filename1=Video\\first.wmv\r\n");
        write(QStringLiteral("sys.ini"), sys);
        write(QStringLiteral("sys1.ini"), sys1);
    }
    media::VideoForm* open() { return MediaFixture::open<media::VideoForm>(QStringLiteral("VideoForm")); }
    fakes::FakeMoviePlayer* player() { return players.named(QStringLiteral("WMPr")); }
    // JKWQPic(0) is the play and pause button, 1 is full screen and 2 is stop.
    QString picture(QWidget* w, int i) { return button(w, QStringLiteral("JKWQPic(%1)").arg(i))->picture(); }
};

// Reads the palette, so it sees a colour only if it was set there and not by a style sheet.
QColor textColour(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

}  // namespace

TEST(VideoForm, OpensWithTheListAndTheFirstVideoStopped)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("3"), 3);
    auto* w = fx.open();
    ASSERT_EQ(w->items().count(), 3);
    EXPECT_EQ(w->items().label(0)->text(), QStringLiteral("演示1"));
    EXPECT_EQ(w->items().label(2)->text(), QStringLiteral("演示3"));
    EXPECT_EQ(w->items().picture(1)->picture(), QStringLiteral("res\\Video\\Vi1.bmp"));
    EXPECT_EQ(w->backgroundPicture(), QStringLiteral("res\\img\\视频解析.gif"));
    EXPECT_EQ(fx.pictures.loads.first(), QStringLiteral("res\\img\\背景.bmp"));
    // A load without a play: the first video is ready but stopped. The backslash path from sys.ini
    // arrives as a path with slashes under the program folder.
    EXPECT_EQ(fx.player()->calls,
              QStringList{QStringLiteral("load ") + fx.file(QStringLiteral("Video/first.wmv"))});
    // Twips at 15 to the pixel: 802 by 600.
    EXPECT_EQ(w->size(), QSize(12030 / 15, 9000 / 15));
}

// The count is rounded with halves going to the even number, so 2.5 gives 2 and 3.5 gives 4. Text
// that is no number, 0 and a missing file all still give one item. Five captions are written each
// time, so the count alone sets the length of the list.
TEST(VideoForm, CountsAndMissingSettings)
{
    const struct {
        const char* count;
        bool files;
        int items;
        const char* firstCaption;
    } rows[] = {{"2.5", true, 2, "演示1"}, {"3.5", true, 4, "演示1"}, {"abc", true, 1, "演示1"},
                {"1", true, 1, "演示1"},   {"0", true, 1, "演示1"},   {"", false, 1, ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.count);
        DemoFixture fx;
        if (r.files)
            fx.writeSettings(QString::fromLatin1(r.count), 5);
        auto* w = fx.open();
        EXPECT_EQ(w->items().count(), r.items);
        EXPECT_EQ(w->items().label(0)->text(), QString::fromUtf8(r.firstCaption));
        if (!r.files) {
            // No sys.ini: the player gets the program folder, which plays nothing.
            EXPECT_EQ(fx.player()->calls,
                      QStringList{QStringLiteral("load ") + fx.gm->paths().path(QString())});
        }
    }
}

// A named pipe, a link to an endless device or a good list stretched past the
// cap where sys.ini should be: the window opens at once as without sys.ini.
TEST(VideoForm, ASpecialSysIniReadsAsMissing)
{
    for (const auto& c : fakes::specialFileCases()) {
        SCOPED_TRACE(c.name);
        DemoFixture fx;
        fx.writeSettings(QStringLiteral("3"), 3);
        QFile good(fx.file(QStringLiteral("sys.ini")));
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        const QByteArray list = good.readAll();
        good.close();
        media::VideoForm* w = nullptr;
        // The window is opened inside the callback, while the special file stands in place of
        // sys.ini. The good list is passed along as content for the case that needs it.
        fakes::readSpecialFile(fx.file(QStringLiteral("sys.ini")), c.kind, platform::filecap::kProfile, list,
                               [&] { w = fx.open(); });
        // Null would mean the callback never opened a window, and the checks below would
        // dereference it.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->items().count(), 1);
        EXPECT_EQ(w->items().label(0)->text(), QString());
        EXPECT_EQ(fx.player()->calls, QStringList{QStringLiteral("load ") + fx.gm->paths().path(QString())});
    }
}

// Places are worked out in twips and cut to whole pixels. Item 1 starts at 2130 + 595 = 2725
// twips, which is pixel 181; item 14 starts at 10460, pixel 697, below the 600-pixel window, so it
// can be reached only by scrolling.
TEST(VideoForm, ItemsStandAtTheirPlacesAndTheListScrollsToTheLast)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("15"), 15);
    auto* w = fx.open();
    ASSERT_EQ(w->items().count(), 15);
    for (int i : {0, 1, 7, 11, 14}) {
        SCOPED_TRACE(i);
        // Mapped to the window, because the widget's own position is relative to its parent inside
        // the scrolling column.
        const QPoint picture = w->items().picture(i)->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(picture, QPoint(720 / 15, (2130 + 595 * i) / 15));
        EXPECT_EQ(w->items().picture(i)->size(), QSize(2535 / 15, 495 / 15));
        // The first label stands 120 twips below the top of its picture, the others 105, so item 0
        // needs its own value: 2250 / 15 = 150.
        const int labelTop = i == 0 ? 2250 : 2130 + 595 * i + 105;
        EXPECT_EQ(w->items().label(i)->mapTo(w, QPoint(0, 0)), QPoint(960 / 15, labelTop / 15));
    }
    // The column ends inside the window; what lies below it is reached by scrolling.
    const QRect column = w->items().geometry();
    EXPECT_TRUE(w->rect().contains(column));
    auto* bar = w->items().verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Twenty wheel notches of 120 downwards, more than the list needs, so the bar has to stop at
    // its maximum. The event goes to the viewport, where a scroll area takes its wheel input.
    QWheelEvent wheel(QPointF(50, 50), w->items().mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120 * 20), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->items().viewport(), &wheel);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Taken after the scrolling: the last picture must now lie wholly inside the column.
    const QRect last(w->items().picture(14)->mapTo(w, QPoint(0, 0)), w->items().picture(14)->size());
    EXPECT_TRUE(column.contains(last));
    // Set after opening, so the click has to look at it afresh. Item 14 then plays filename15.
    fx.players.available = true;
    QTest::mouseClick(w->items().label(14), Qt::LeftButton);
    EXPECT_EQ(fx.player()->calls.last(), QStringLiteral("play ") + fx.file(QStringLiteral("Video/d15.wmv")));
}

// The fifth picture ends at 2130 + 4 * 595 + 495 = 5005 twips, about pixel 333, so nothing needs
// scrolling.
TEST(VideoForm, ShortListHasNoScrollBar)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("5"), 5);
    auto* w = fx.open();
    EXPECT_FALSE(w->items().verticalScrollBar()->isVisible());
    EXPECT_EQ(w->items().verticalScrollBar()->maximum(), 0);
}

// Picture and label of an item both start its clip. When movies cannot play, the click is dropped
// without a message, and the calls stay at the load from opening.
TEST(VideoForm, ItemClicksPlayTheirClipWhenMoviesCanPlay)
{
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        DemoFixture fx;
        fx.writeSettings(QStringLiteral("3"), 3);
        fx.players.available = available;
        auto* w = fx.open();
        QTest::mouseClick(w->items().picture(2), Qt::LeftButton);
        QTest::mouseClick(w->items().label(1), Qt::LeftButton);
        QStringList expected{QStringLiteral("load ") + fx.file(QStringLiteral("Video/first.wmv"))};
        if (available)
            expected << QStringLiteral("play ") + fx.file(QStringLiteral("Video/d3.wmv"))
                     << QStringLiteral("play ") + fx.file(QStringLiteral("Video/d2.wmv"));
        EXPECT_EQ(fx.player()->calls, expected);
        EXPECT_TRUE(fx.dialogs.messages.empty());
        // An item click leaves the play button as it was.
        EXPECT_EQ(w->buttons().tag(), QString());
        EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play1.bmp"));
    }
}

TEST(VideoForm, PlayButtonAfterAnItemClickPlaysAgainAndOnlyThenShowsPlaying)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("3"), 3);
    auto* w = fx.open();
    QTest::mouseClick(w->items().label(1), Qt::LeftButton);
    // The item click left the Tag empty, so the button takes its play branch and not the pause,
    // although a clip was already started.
    fx.click(w, QStringLiteral("JKWQPic(0)"));
    EXPECT_EQ(fx.player()->calls.last(), QStringLiteral("play"));
    EXPECT_EQ(w->buttons().tag(), QStringLiteral("1"));
    EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play2.bmp"));
}

// The steps form one sequence, each starting from the Tag, pictures and player state the last one
// left, so their order matters. The Tag is \"1\" while the play button shows playing and empty
// after pause or stop.
TEST(VideoForm, PlayerButtons)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("3"), 3);
    auto* w = fx.open();
    auto* p = fx.player();
    // Clears the calls, clicks one button, then compares exactly the calls of that click, the Tag
    // and the pictures of all three buttons.
    const auto step = [&](const char* button, const QStringList& calls, const char* tag, const char* p0,
                          const char* p1, const char* p2) {
        SCOPED_TRACE(button);
        p->calls.clear();
        fx.click(w, QString::fromLatin1(button));
        EXPECT_EQ(p->calls, calls);
        EXPECT_EQ(w->buttons().tag(), QString::fromLatin1(tag));
        EXPECT_EQ(fx.picture(w, 0), QString::fromLatin1(p0));
        EXPECT_EQ(fx.picture(w, 1), QString::fromLatin1(p1));
        EXPECT_EQ(fx.picture(w, 2), QString::fromLatin1(p2));
    };
    // Right after opening the play button plays the video of filename1.
    step("JKWQPic(0)", {QStringLiteral("play")}, "1", "res\\play2.bmp", "res\\back1.bmp", "res\\stop1.bmp");
    // The play call carries no name, so the loaded file is checked by itself.
    EXPECT_EQ(p->file, fx.file(QStringLiteral("Video/first.wmv")));
    // Full screen acts only while playing: it switches the mode on and calls play again. Its
    // picture changes from back1 to back2 and stays so through the later steps.
    step("JKWQPic(1)", {QStringLiteral("fullscreen on"), QStringLiteral("play")}, "1", "res\\play2.bmp",
         "res\\back2.bmp", "res\\stop1.bmp");
    step("JKWQPic(0)", {QStringLiteral("pause")}, "", "res\\play1.bmp", "res\\back2.bmp", "res\\stop1.bmp");
    // Paused: full screen does nothing to the player.
    step("JKWQPic(1)", {}, "", "res\\play1.bmp", "res\\back2.bmp", "res\\stop1.bmp");
    step("JKWQPic(0)", {QStringLiteral("play")}, "1", "res\\play2.bmp", "res\\back2.bmp", "res\\stop1.bmp");
    // Stop clears the Tag as pause does, so full screen has no effect in the next step either.
    step("JKWQPic(2)", {QStringLiteral("stop")}, "", "res\\play1.bmp", "res\\back2.bmp", "res\\stop2.bmp");
    step("JKWQPic(1)", {}, "", "res\\play1.bmp", "res\\back2.bmp", "res\\stop2.bmp");
}

// The Tag marks an item as highlighted by hovering, and the background resets only items with that
// mark. Press and release change colour and picture without touching it, which is why a released
// item can stay yellow. Later steps rely on the highlights left by earlier ones.
TEST(VideoForm, HoverPressAndTheBackground)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("3"), 3);
    auto* w = fx.open();
    auto& items = w->items();
    const QColor yellow(255, 255, 0);
    // Over a label: yellow, Tags "1", tooltip from sys.ini.
    MediaFixture::moveOver(items.label(1));
    EXPECT_EQ(textColour(items.label(1)), yellow);
    EXPECT_EQ(items.labelTag(1), QStringLiteral("1"));
    EXPECT_EQ(items.pictureTag(1), QStringLiteral("1"));
    EXPECT_EQ(items.label(1)->toolTip(), QStringLiteral("提示2"));
    // Over a picture: its tooltip only.
    MediaFixture::moveOver(items.picture(2));
    // A picture does not highlight its item as a label does, so its Tag stays empty.
    EXPECT_EQ(items.picture(2)->toolTip(), QStringLiteral("提示3"));
    EXPECT_EQ(items.pictureTag(2), QString());
    // Press and release: black and Vi3, then yellow and Vi1, Tags unchanged.
    QTest::mousePress(items.picture(2), Qt::LeftButton);
    EXPECT_EQ(textColour(items.label(2)), QColor(Qt::black));
    EXPECT_EQ(items.picture(2)->picture(), QStringLiteral("res\\Video\\Vi3.bmp"));
    QTest::mouseRelease(items.picture(2), Qt::LeftButton);
    EXPECT_EQ(textColour(items.label(2)), yellow);
    EXPECT_EQ(items.picture(2)->picture(), QStringLiteral("res\\Video\\Vi1.bmp"));
    EXPECT_EQ(items.labelTag(2), QString());
    // The background resets the hovered item only; the released one stays yellow.
    fx.click(w, QStringLiteral("JKWQPic(0)"));
    // The point is well to the right of the item column, whose pictures end at pixel 48 + 169 =
    // 217.
    MediaFixture::moveOver(w, QPoint(780, 300));
    EXPECT_EQ(textColour(items.label(1)), QColor(Qt::black));
    EXPECT_EQ(items.labelTag(1), QString());
    EXPECT_EQ(textColour(items.label(2)), yellow);
    // Settled: the player buttons take their resting pictures here too.
    EXPECT_EQ(fx.picture(w, 1), QStringLiteral("res\\back2.bmp"));
    EXPECT_EQ(fx.picture(w, 2), QStringLiteral("res\\stop2.bmp"));
    // Over the player buttons: highlighted pictures.
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(1)")));
    EXPECT_EQ(fx.picture(w, 1), QStringLiteral("res\\back3.bmp"));
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(0)")));
    // The click on play above set the Tag to \"1\", so hovering shows play2. After the stop below
    // the same hover gives play3.
    EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play2.bmp"));
    fx.click(w, QStringLiteral("JKWQPic(2)"));
    MediaFixture::moveOver(fx.button(w, QStringLiteral("JKWQPic(0)")));
    EXPECT_EQ(fx.picture(w, 0), QStringLiteral("res\\play3.bmp"));
}

// Every item shows one decoded copy of each picture, read when the window
// first needs it; a window opened again reads the files again.
TEST(VideoForm, ItemsShareOnePictureReadOncePerWindow)
{
    DemoFixture fx;
    const QString normal = QStringLiteral("res\\Video\\Vi1.bmp");
    const QString pressed = QStringLiteral("res\\Video\\Vi3.bmp");
    // The two sizes differ so that a pixmap's size tells which picture it came from. 169 by 33 is
    // also the size of an item, 2535 / 15 by 495 / 15.
    fx.pictures.sizes[normal] = QSize(169, 33);
    fx.pictures.sizes[pressed] = QSize(160, 30);
    fx.writeSettings(QStringLiteral("40"), 40);
    auto* w = fx.open();
    auto& items = w->items();
    ASSERT_EQ(items.count(), 40);
    // Forty items cost one read. The pressed picture is not read before the first press.
    EXPECT_EQ(fx.pictures.loads.count(normal), 1);
    EXPECT_EQ(fx.pictures.loads.count(pressed), 0);
    // Copies of a QPixmap keep the same cacheKey() as long as none is changed, so equal keys prove
    // shared pixels and not merely equal ones.
    const qint64 normalKey = items.picture(0)->pixmap().cacheKey();
    for (int i = 0; i < items.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items.picture(i)->pixmap().cacheKey(), normalKey);
        EXPECT_EQ(items.picture(i)->pixmap().size(), QSize(169, 33));
    }

    // Pressed items show the pressed picture, one copy for them all; released, the shared normal one.
    QTest::mousePress(items.picture(3), Qt::LeftButton);
    // A second item is held down at the same time, this one through its label, so both show the
    // pressed picture when the keys are compared.
    QTest::mousePress(items.label(27), Qt::LeftButton);
    EXPECT_EQ(items.picture(3)->picture(), pressed);
    EXPECT_EQ(items.picture(3)->pixmap().size(), QSize(160, 30));
    EXPECT_EQ(items.picture(27)->pixmap().cacheKey(), items.picture(3)->pixmap().cacheKey());
    EXPECT_NE(items.picture(3)->pixmap().cacheKey(), normalKey);
    QTest::mouseRelease(items.picture(3), Qt::LeftButton);
    QTest::mouseRelease(items.label(27), Qt::LeftButton);
    QTest::mouseClick(items.picture(5), Qt::LeftButton);
    for (int i : {3, 5, 27}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items.picture(i)->picture(), normal);
        EXPECT_EQ(items.picture(i)->pixmap().cacheKey(), normalKey);
    }
    // The background's reset of a highlighted item too.
    MediaFixture::moveOver(items.label(8));
    MediaFixture::moveOver(w, QPoint(780, 300));
    EXPECT_EQ(items.labelTag(8), QString());
    EXPECT_EQ(items.picture(8)->pixmap().cacheKey(), normalKey);
    EXPECT_EQ(fx.pictures.loads.count(normal), 1);
    EXPECT_EQ(fx.pictures.loads.count(pressed), 1);

    // A new opening reads the pictures from the program folder again.
    fx.click(w, QStringLiteral("Image2"));
    MediaFixture::flush();
    // The old window must be gone first, or the second open() would not prove a new reading.
    ASSERT_EQ(fx.windows.loaded(QStringLiteral("VideoForm")), nullptr);
    auto* again = fx.open();
    ASSERT_NE(again, nullptr);
    // Two reads in total, one for each window; the new items again share a single copy.
    EXPECT_EQ(fx.pictures.loads.count(normal), 2);
    EXPECT_EQ(again->items().picture(39)->pixmap().cacheKey(),
              again->items().picture(0)->pixmap().cacheKey());
}

// Without a count the list still gets its one item, and hovering highlights it as usual. Moving to
// the background then leaves Tag and colour as they are, unlike in a list with a count.
TEST(VideoForm, WithNoCountTheBackgroundNeverResetsItemZero)
{
    DemoFixture fx;
    fx.write(QStringLiteral("sys.ini"), QStringLiteral("[avi3]\r\ncaption1=只有一项\r\n"));
    auto* w = fx.open();
    MediaFixture::moveOver(w->items().label(0));
    MediaFixture::moveOver(w, QPoint(780, 300));
    EXPECT_EQ(w->items().labelTag(0), QStringLiteral("1"));
    EXPECT_EQ(textColour(w->items().label(0)), QColor(255, 255, 0));
}

TEST(VideoForm, CloseUnloadsAndShowsTheMenu)
{
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("3"), 3);
    QPointer<QWidget> w = fx.open();
    // The press only changes the picture; the release closes the window. The picture is therefore
    // read between the two, while the button still exists.
    QTest::mousePress(fx.button(w, QStringLiteral("Image2")), Qt::LeftButton);
    EXPECT_EQ(fx.button(w, QStringLiteral("Image2"))->picture(), QStringLiteral("res\\img\\pp1.bmp"));
    QTest::mouseRelease(fx.button(w, QStringLiteral("Image2")), Qt::LeftButton);
    MediaFixture::flush();
    EXPECT_TRUE(w.isNull());
    // The order is part of the check: the window is unloaded before the menu is shown.
    EXPECT_EQ(fx.windows.log,
              (QStringList{QStringLiteral("show VideoForm"), QStringLiteral("unload VideoForm"),
                           QStringLiteral("show FunctionForm")}));
}

TEST(VideoForm, DragsByTheLeftButtonAnywhere)
{
    // The left button anywhere on the background; no other button.
    DemoFixture fx;
    fx.writeSettings(QStringLiteral("1"), 1);
    auto* w = fx.open();
    auto* drag = w->findChild<platform::WindowDrag*>();
    ASSERT_NE(drag, nullptr);
    // The right button comes first, while no drag is under way, so a false answer is due to that
    // button alone.
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(780, 30));
    EXPECT_FALSE(drag->isMovingByHand());
    // Far below the first point, to show that the drag is not limited to a strip at the top.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(780, 400));
    EXPECT_TRUE(drag->isMovingByHand());
    // Ends the drag before the window is torn down.
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(780, 400));
}
