/*
 * Drives the chapter reader with mouse events and reads back what it shows. ReaderFixture fills
 * TWO_GJ with 16 chapters of RTF, and writeChapters() puts the count and captions into sys1.ini;
 * both come before open(). The list counts items from 0 while the table counts TH from 1, so item
 * 2 shows chapter 3.
 */
#include "media/PublicForm.h"

#include "MediaWindowFixture.h"
#include "media/ItemColumn.h"
#include "platform/WindowDrag.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

struct ReaderFixture : MediaFixture {
    ReaderFixture()
    {
        exec(QStringLiteral("CREATE TABLE TWO_GJ (TH INTEGER, TM2 TEXT)"));
        for (int th = 1; th <= 16; ++th)
            exec(QStringLiteral("INSERT INTO TWO_GJ VALUES (?, ?)"),
                 {th, QStringLiteral("{\\rtf1\\ansi\\ansicpg936 chapter %1\\par}").arg(th)});
    }
    // count is text so that a test can give 2.5 or abc. The captions follow the count line and so
    // belong to [avi6]; their number need not match the count.
    void writeChapters(const QString& count, int captions)
    {
        QString ini = QStringLiteral("[avi3]\r\nfilename1=Video\\a.wmv\r\n[avi6]\r\ncount=") + count
                      + QStringLiteral("\r\n");
        for (int i = 1; i <= captions; ++i)
            ini += QStringLiteral("caption%1=第%1章\r\n").arg(i);
        write(QStringLiteral("sys1.ini"), ini);
    }
    media::PublicForm* open() { return MediaFixture::open<media::PublicForm>(QStringLiteral("PublicForm")); }
    // Trimming drops the paragraph end that the RTF may leave after the text.
    static QString shown(media::PublicForm* w) { return w->book()->toPlainText().trimmed(); }
};

QColor textColour(QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

}  // namespace

TEST(PublicForm, OpensOnChapterOneAndItemTwoShowsChapterThree)
{
    ReaderFixture fx;
    fx.writeChapters(QStringLiteral("4"), 4);
    auto* w = fx.open();
    EXPECT_EQ(w->backgroundPicture(), QStringLiteral("res\\img\\xuexibijibei.gif"));
    EXPECT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 1"));
    EXPECT_TRUE(w->book()->isVisible());
    EXPECT_TRUE(w->book()->isReadOnly());
    ASSERT_EQ(w->items().count(), 4);
    EXPECT_EQ(w->items().label(2)->text(), QStringLiteral("第3章"));
    QTest::mouseClick(w->items().label(2), Qt::LeftButton);
    EXPECT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 3"));
    // The picture beside a label opens its chapter just as the label does.
    QTest::mouseClick(w->items().picture(3), Qt::LeftButton);
    EXPECT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 4"));
}

// The results agree with chapterItemCount(): 3.5 less 1 is 2.5, which rounds to 2, and plus 1
// makes 3 items. Without sys1.ini one item remains, with no caption. Each row has its own fixture,
// so no ini is left over from the row before.
TEST(PublicForm, CountsKeepTheFraction)
{
    const struct {
        const char* count;
        bool file;
        int items;
        const char* firstCaption;
    } rows[] = {{"2.5", true, 3, "第1章"}, {"3.5", true, 3, "第1章"}, {"1", true, 1, "第1章"},
                {"0", true, 1, "第1章"},   {"abc", true, 1, "第1章"}, {"", false, 1, ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.count);
        ReaderFixture fx;
        if (r.file)
            fx.writeChapters(QString::fromLatin1(r.count), 5);
        auto* w = fx.open();
        EXPECT_EQ(w->items().count(), r.items);
        EXPECT_EQ(w->items().label(0)->text(), QString::fromUtf8(r.firstCaption));
        // Without sys1.ini the box still shows the row with TH 1.
        EXPECT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 1"));
    }
}

TEST(PublicForm, AChapterWithoutTextShowsAnEmptyBox)
{
    ReaderFixture fx;
    fx.writeChapters(QStringLiteral("20"), 20);
    fx.exec(QStringLiteral("UPDATE TWO_GJ SET TM2 = '' WHERE TH = 2"));
    fx.exec(QStringLiteral("UPDATE TWO_GJ SET TM2 = NULL WHERE TH = 3"));
    auto* w = fx.open();
    // Three ways to have no text: TH 2 holds an empty string, TH 3 holds NULL, and item 18 asks
    // for TH 19, past the 16 rows.
    for (int item : {1, 2, 18}) {
        SCOPED_TRACE(item);
        // Going back to chapter 1 first makes sure that the box is emptied by this item and was
        // not still empty from the last one.
        QTest::mouseClick(w->items().label(0), Qt::LeftButton);
        ASSERT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 1"));
        w->showChapter(item);
        EXPECT_EQ(ReaderFixture::shown(w), QString());
    }
}

TEST(PublicForm, ChapterItemsStandAtTheirPlacesAndScroll)
{
    ReaderFixture fx;
    fx.writeChapters(QStringLiteral("16"), 16);
    auto* w = fx.open();
    for (int i : {0, 1, 12, 15}) {
        SCOPED_TRACE(i);
        // Places are divided by 15 after the sum, and the fraction is cut: picture 1 stands at
        // 2815 / 15 = 187. mapTo() ignores clipping, so it also answers for items below the
        // visible part.
        EXPECT_EQ(w->items().picture(i)->mapTo(w, QPoint(0, 0)), QPoint(570 / 15, (2220 + 595 * i) / 15));
        // Label 0 stands apart from the rule: 2310 / 15 = 154, where 2220 + 105 would give 155.
        const int labelTop = i == 0 ? 2310 : 2220 + 595 * i + 105;
        EXPECT_EQ(w->items().label(i)->mapTo(w, QPoint(0, 0)), QPoint(780 / 15, labelTop / 15));
    }
    // The 13th item lies below the window's lower edge in the original; here the list scrolls.
    EXPECT_GT((2220 + 595 * 12) / 15, w->height());
    EXPECT_TRUE(w->rect().contains(w->items().geometry()));
    // Picture 15 starts at 11145 / 15 = 743, below the window, so the list is scrolled to its end
    // before the item is checked and clicked.
    w->items().verticalScrollBar()->setValue(w->items().verticalScrollBar()->maximum());
    const QRect last(w->items().picture(15)->mapTo(w, QPoint(0, 0)), w->items().picture(15)->size());
    EXPECT_TRUE(w->items().geometry().contains(last));
    QTest::mouseClick(w->items().label(15), Qt::LeftButton);
    EXPECT_EQ(ReaderFixture::shown(w), QStringLiteral("chapter 16"));
}

// Moving over a label changes nothing. Black text and picture Vi3 last only while the button is
// held, so they are read between press and release.
TEST(PublicForm, PressTurnsTheLabelBlackNoHover)
{
    ReaderFixture fx;
    fx.writeChapters(QStringLiteral("2"), 2);
    auto* w = fx.open();
    auto& items = w->items();
    EXPECT_EQ(textColour(items.label(1)), QColor(Qt::white));
    MediaFixture::moveOver(items.label(1));
    EXPECT_EQ(textColour(items.label(1)), QColor(Qt::white));
    EXPECT_EQ(items.labelTag(1), QString());
    EXPECT_TRUE(items.label(1)->toolTip().isEmpty());
    QTest::mousePress(items.label(1), Qt::LeftButton);
    EXPECT_EQ(textColour(items.label(1)), QColor(Qt::black));
    EXPECT_EQ(items.picture(1)->picture(), QStringLiteral("res\\Video\\Vi3.bmp"));
    QTest::mouseRelease(items.label(1), Qt::LeftButton);
    EXPECT_EQ(textColour(items.label(1)), QColor(Qt::white));
    EXPECT_EQ(items.picture(1)->picture(), QStringLiteral("res\\Video\\Vi1.bmp"));
}

TEST(PublicForm, DragsOnlyFromTheTopTenthWithAnyButton)
{
    ReaderFixture fx;
    auto* w = fx.open();
    auto* drag = w->findChild<platform::WindowDrag*>();
    ASSERT_NE(drag, nullptr);
    // This press lies below the top tenth, so no drag starts; the later one lies 2 pixels inside
    // its edge. The state is read before the release, while the button is still down.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(780, 400));
    EXPECT_FALSE(drag->isMovingByHand());
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(780, 400));
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(500, w->height() / 10 - 2));
    EXPECT_TRUE(drag->isMovingByHand());
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(500, w->height() / 10 - 2));
}

TEST(PublicForm, CloseUnloadsAndShowsTheMenu)
{
    ReaderFixture fx;
    // QPointer turns null when the window is deleted, so the test can see the deletion after
    // flush() without touching a dead object.
    QPointer<QWidget> w = fx.open();
    fx.click(w, QStringLiteral("Image2"));
    MediaFixture::flush();
    EXPECT_TRUE(w.isNull());
    // The first log entry comes from open() and is left out. The order matters: the reader is
    // unloaded, then the menu is shown.
    EXPECT_EQ(fx.windows.log.mid(1),
              (QStringList{QStringLiteral("unload PublicForm"), QStringLiteral("show FunctionForm")}));
}
