/*
 * Checks how a picture becomes the region of a shaped form, from the bottom up: first the row runs
 * found in plain byte grids, then the mask a widget gets from a palette image, then the region of
 * images that are empty or nearly of one colour. The key is passed so that the call can change it,
 * so the tests set it anew before each call.
 */
#include "platform/ShapeForm.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A grid written as text: '.' is byte 7 (the transparent colour in the
// top-left corner of most rows), a digit is that byte.
struct Grid {
    int width;
    int height;
    std::vector<uchar> bytes;
};

// Takes the width from the last row, so all rows of one grid must have the same length, or the
// bytes would no longer line up with the width.
Grid grid(std::initializer_list<const char*> rows)
{
    Grid g{0, 0, {}};
    for (const char* row : rows) {
        const std::string r(row);
        g.width = int(r.size());
        ++g.height;
        for (char c : r)
            g.bytes.push_back(c == '.' ? uchar(7) : uchar(c - '0'));
    }
    return g;
}

struct ShapeCase {
    const char* name;
    Grid grid;
    quint8 keyIn;
    quint8 keyOut;
    std::vector<QRect> runs;
};

TEST(ShapeFormTest, RowRunsOverByteGrids)
{
    // A key of 1 on entry is replaced by the top-left byte. In "5.5" that byte is 5, so the '.'
    // bytes, which are 7, count as opaque there and row 0 gives the single run at column 1.
    const std::vector<ShapeCase> cases = {
        {"all-transparent row adds nothing", grid({"....", "1111"}), 1, 7, {QRect(0, 1, 4, 1)}},
        {"all-opaque row spans the width", grid({".111", "2222", "...."}), 1, 7,
         {QRect(1, 0, 3, 1), QRect(0, 1, 4, 1)}},
        {"single pixel between transparent ones", grid({"...", ".3.", "..."}), 1, 7, {QRect(1, 1, 1, 1)}},
        {"run reaching the last column", grid({"..12", "1..1"}), 1, 7,
         {QRect(2, 0, 2, 1), QRect(0, 1, 1, 1), QRect(3, 1, 1, 1)}},
        {"different opaque bytes form one run", grid({".1234."}), 1, 7, {QRect(1, 0, 4, 1)}},
        // A key other than 1 is used as given and is not replaced.
        {"explicit key", grid({".22.", "2..2"}), 2, 2, {QRect(0, 0, 1, 1), QRect(3, 0, 1, 1), QRect(1, 1, 2, 1)}},
        {"top-left opaque colour becomes the key", grid({"5.5", "...", "5.."}), 1, 5,
         {QRect(1, 0, 1, 1), QRect(0, 1, 3, 1), QRect(1, 2, 2, 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quint8 key = c.keyIn;
        const auto runs = platform::opaqueRuns(c.grid.bytes.data(), c.grid.width, c.grid.height,
                                               c.grid.width, key);
        EXPECT_EQ(key, c.keyOut);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(ShapeFormTest, PaletteBitmapShapesTheFormWithPaddedRows)
{
    // Width 5 makes QImage pad each row to 8 bytes; the padding must not count.
    QImage outline(5, 3, QImage::Format_Indexed8);
    outline.setColorCount(3);
    outline.setColor(0, qRgb(255, 0, 255));
    outline.setColor(1, qRgb(0, 0, 0));
    outline.setColor(2, qRgb(255, 255, 255));
    outline.fill(0);
    outline.setPixel(4, 0, 1);
    for (int x = 0; x < 5; ++x)
        outline.setPixel(x, 1, 2);

    QWidget form;
    form.resize(5, 3);
    quint8 key = 1;
    platform::ShapeFormFromPicture(form, outline, key);
    // For a palette image the key is the palette index of the top-left pixel, here 0, and not its
    // colour.
    EXPECT_EQ(key, 0);
    const QRegion mask = form.mask();
    EXPECT_TRUE(mask.contains(QPoint(4, 0)));
    EXPECT_FALSE(mask.contains(QPoint(3, 0)));
    for (int x = 0; x < 5; ++x)
        EXPECT_TRUE(mask.contains(QPoint(x, 1))) << x;
    EXPECT_FALSE(mask.contains(QPoint(0, 2)));
    EXPECT_FALSE(mask.contains(QPoint(4, 2)));
}

TEST(ShapeFormTest, EmptyOrTransparentPictureGivesEmptyRegion)
{
    quint8 key = 1;
    EXPECT_TRUE(platform::outlineRegion(QImage(), key).isEmpty());
    QImage plain(4, 4, QImage::Format_RGB32);
    plain.fill(Qt::red);
    key = 1;
    EXPECT_TRUE(platform::outlineRegion(plain, key).isEmpty());
    // One black pixel on red leaves the top-left corner red, so red stays the key and the region
    // is exactly that pixel.
    plain.setPixel(2, 3, qRgb(0, 0, 0));
    key = 1;
    EXPECT_EQ(platform::outlineRegion(plain, key), QRegion(2, 3, 1, 1));
}

}  // namespace
