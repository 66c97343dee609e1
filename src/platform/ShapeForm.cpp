/*
 * Turns a picture into a window mask: pixels that differ from a transparent value are gathered
 * into one-pixel-high runs, the runs become a region, and the region is set on the form. Indexed
 * and 8-bit grey pictures are scanned directly; others are first reduced to a mask of 0 and 255,
 * so the same scan serves both.
 */
#include "platform/ShapeForm.h"

#include <QImage>
#include <QWidget>

namespace platform {

std::vector<QRect> opaqueRuns(const uchar* bytes, int width, int height, qsizetype stride, quint8& key)
{
    std::vector<QRect> runs;
    if (!bytes || width <= 0 || height <= 0)
        return runs;
    if (key == 1)
        key = bytes[0];
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, not width, because QImage pads its scan lines.
        const uchar* row = bytes + y * stride;
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == key)
                ++x;
            if (x == width)
                break;
            // With key 0, the row 0 7 7 0 9 gives runs at x 1 (width 2) and x 4 (width 1).
            const int start = x;
            while (x < width && row[x] != key)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    return runs;
}

QRegion regionFromRuns(const std::vector<QRect>& runs)
{
    QRegion region;
    // Runs come row by row, left to right and never overlap: the banded order
    // setRects wants, which is far cheaper than uniting them one by one.
    if (!runs.empty())
        region.setRects(runs.data(), int(runs.size()));
    return region;
}

QRegion outlineRegion(const QImage& picture, quint8& key)
{
    if (picture.isNull())
        return {};
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Grayscale8)
        return regionFromRuns(
            opaqueRuns(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), key));

    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = argb.pixel(0, 0);
    QImage mask(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* dst = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = src[x] == transparent ? 0 : 255;
    }
    // The mask has its own key, since the caller's is no colour; a 1 still comes back replaced.
    quint8 maskKey = 0;
    if (key == 1)
        key = 0;
    return regionFromRuns(opaqueRuns(mask.constBits(), mask.width(), mask.height(), mask.bytesPerLine(), maskKey));
}

void ShapeFormFromPicture(QWidget& form, const QImage& outline, quint8& key)
{
    form.setMask(outlineRegion(outline, key));
}

}  // namespace platform
