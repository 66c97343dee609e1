/*
 * Draws the parts that skin pictures are made of and saves pictures in the format their file name
 * asks for. Drawing functions return a QImage; PictureWriter turns a program-style name into a
 * real path and hands the image to writePicture, which chooses GIF, JPEG or BMP. GIF allows 256
 * colours at most, so writeGif first reduces other pictures with toPalette. Failures to encode or
 * save are thrown as std::runtime_error. Text needs a GUI application, which callers check with
 * requireGuiApplication before they draw.
 */
#include "SkinImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <stdexcept>
#include <vector>

namespace sample {

namespace {

// A group of colours that will share one palette entry. The two vectors run in parallel and must
// be changed together.
struct Box {
    std::vector<QRgb> colours;  // distinct colours, each with its pixel count
    std::vector<int> counts;
};

int channel(QRgb c, int which)
{
    return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c);
}

// Returns the channel with the largest spread and stores that spread in range. On a tie the
// earlier channel wins, red before green before blue. An empty box gives channel 0 and a range of
// -1.
int widestChannel(const Box& box, int* range)
{
    int best = 0;
    *range = -1;
    for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (QRgb c : box.colours) {
            lo = std::min(lo, channel(c, ch));
            hi = std::max(hi, channel(c, ch));
        }
        if (hi - lo > *range) {
            *range = hi - lo;
            best = ch;
        }
    }
    return best;
}

// The mean weighted by pixels: red 10 on three pixels and red 50 on one give (30 + 50) / 4 = 20.
// The sums are 64-bit so that large pictures don't overflow them.
QRgb average(const Box& box)
{
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (size_t i = 0; i < box.colours.size(); ++i) {
        r += qint64(qRed(box.colours[i])) * box.counts[i];
        g += qint64(qGreen(box.colours[i])) * box.counts[i];
        b += qint64(qBlue(box.colours[i])) * box.counts[i];
        n += box.counts[i];
    }
    // Avoids a division by zero for the empty box of a picture without pixels, which becomes
    // black.
    n = std::max<qint64>(n, 1);
    return qRgb(int(r / n), int(g / n), int(b / n));
}

}  // namespace

// Reduces a picture to at most 256 colours by median cut: all colours start in one box, boxes are
// split, and each box becomes the average of its colours. A picture with no more than 256 colours
// keeps them exactly, because the splitting goes on until each box holds one.
QImage toPalette(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // The top byte of an RGB32 pixel carries no colour. It is set to ff here and in the lookup at
    // the end, so that equal colours always have equal keys.
    QHash<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[row[x] | 0xff000000u];
    }
    std::vector<Box> boxes(1);
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        boxes[0].colours.push_back(it.key());
        boxes[0].counts.push_back(it.value());
    }
    // Split the box with the widest colour range at its weighted median until
    // there are 256 boxes or nothing left to split.
    while (boxes.size() < 256) {
        int pick = -1, pickRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            widestChannel(boxes[i], &range);
            if (boxes[i].colours.size() > 1 && range > pickRange) {
                pickRange = range;
                pick = int(i);
            }
        }
        if (pick < 0)
            break;
        Box& box = boxes[size_t(pick)];
        int range = 0;
        const int ch = widestChannel(box, &range);
        // Sorts positions instead of the colours themselves, which keeps each colour paired with
        // its count.
        std::vector<size_t> order(box.colours.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return channel(box.colours[a], ch) < channel(box.colours[b], ch); });
        qint64 total = 0;
        for (int c : box.counts)
            total += c;
        qint64 run = 0;
        // Finds how many sorted colours go to the low box: as many as it takes to reach half the
        // pixels. Counts 1, 5, 2 total 8; the sum is 1, then 6, so the cut is 2. The loop stops
        // before the last colour, so both halves get at least one and each split makes progress.
        size_t cut = 1;
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            run += box.counts[order[i]];
            cut = i + 1;
            if (run * 2 >= total)
                break;
        }
        Box low, high;
        for (size_t i = 0; i < order.size(); ++i) {
            Box& to = i < cut ? low : high;
            to.colours.push_back(box.colours[order[i]]);
            to.counts.push_back(box.counts[order[i]]);
        }
        // Must come before push_back, which may move the vector's storage and leave the reference
        // box dangling.
        box = std::move(low);
        boxes.push_back(std::move(high));
    }

    QList<QRgb> table;
    QHash<QRgb, int> index;
    for (const auto& box : boxes) {
        const int i = int(table.size());
        table.push_back(average(box));
        // Remembers the palette entry of each original colour, so the pixels below need a lookup
        // instead of a search for the nearest one.
        for (QRgb c : box.colours)
            index.insert(c, i);
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = uchar(index.value(row[x] | 0xff000000u));
    }
    return out;
}

namespace {
// The write callback of giflib. UserData is the byte array given to EGifOpen; returning the full
// length reports that everything was taken.
int appendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}
}  // namespace

// Encodes in memory and opens the file only after giflib has succeeded, so a failed encoding
// leaves an existing file as it was. A picture that is already indexed keeps its own palette.
void writeGif(const QImage& picture, const QString& realPath)
{
    const QImage indexed = picture.format() == QImage::Format_Indexed8 ? picture : toPalette(picture);
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif)
        throw std::runtime_error("giflib cannot start a file");
    // The map always has 256 entries, matching the 8 bits per pixel; those beyond the picture's
    // palette are black.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    const auto table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    // After a failure the remaining writes are skipped, but the code still runs on to free the map
    // and close the encoder before it throws.
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y) {
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    }
    // giflib made its own copy of the map with the screen description, so this one is ours to
    // free.
    GifFreeMapObject(map);
    // Closing writes the end of the GIF, so the bytes are complete only after it, and its failure
    // counts too.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    if (!ok)
        throw std::runtime_error("giflib failed on " + realPath.toStdString());
    QFile file(realPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + realPath.toStdString());
}

// Creates the folder and picks the format by the suffix in any letter case. Everything except gif
// and jpg is saved as BMP, whatever its suffix.
void writePicture(const QImage& picture, const QString& realPath)
{
    QDir().mkpath(QFileInfo(realPath).absolutePath());
    const QString suffix = QFileInfo(realPath).suffix().toLower();
    bool ok = true;
    if (suffix == QLatin1String("gif")) {
        writeGif(picture, realPath);
    } else if (suffix == QLatin1String("jpg")) {
        ok = picture.convertToFormat(QImage::Format_RGB32).save(realPath, "JPG", 95);
    } else {
        // An indexed picture keeps its palette in the BMP; others are stored with 24 bits per
        // pixel.
        const QImage out = picture.format() == QImage::Format_Indexed8
                               ? picture : picture.convertToFormat(QImage::Format_RGB888);
        ok = out.save(realPath, "BMP");
    }
    if (!ok)
        throw std::runtime_error("cannot write " + realPath.toStdString());
}

void requireGuiApplication()
{
    // The cast gives null both without an application object and for a plain QCoreApplication, so
    // either case throws.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("drawing pictures needs a GUI application");
}

QImage verticalGradient(QSize size, const QColor& top, const QColor& bottom)
{
    QImage img(size, QImage::Format_RGB32);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    QPainter p(&img);
    p.fillRect(img.rect(), g);
    return img;
}

QImage skinButton(QSize size, const QString& text, Look look, QColor base)
{
    const int w = size.width();
    const int h = size.height();
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base.lighter(140);
    QColor bottom = base;
    QColor ink = Qt::white;
    if (look == Look::Pressed) {
        top = base.darker(130);
        bottom = base.darker(110);
    } else if (look == Look::Highlighted) {
        top = QColor(0xff, 0xd8, 0x70);
        bottom = QColor(0xf0, 0xa0, 0x30);
        ink = QColor(0x30, 0x20, 0x00);
    } else if (look == Look::Unavailable) {
        top = QColor(0xe4, 0xe4, 0xe4);
        bottom = QColor(0xc8, 0xc8, 0xc8);
        // The base colour is replaced as well because the outline below is derived from it;
        // otherwise a grey button would keep a coloured edge.
        base = QColor(0xa0, 0xa0, 0xa0);
        ink = QColor(0x80, 0x80, 0x80);
    }
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    p.setPen(ink);
    // The text takes 11/20 of the height, held between 10 and 18 pixels: height 20 gives 11,
    // height 36 gives 19 and is cut to 18.
    p.setFont(skinFont(qMax(10, qMin(h * 11 / 20, 18)), true));
    const int shift = look == Look::Pressed ? 1 : 0;
    p.drawText(QRect(shift, shift, w, h), Qt::AlignCenter, text);
    return img;
}

QImage windowFace(QSize size, const QString& title, QColor band)
{
    const int w = size.width();
    const int h = size.height();
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xf0, 0xf8));
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, band.lighter(130));
    g.setColorAt(1, band);
    p.fillRect(0, 0, w, 40, g);
    p.setPen(Qt::white);
    p.setFont(skinFont(18, true));
    p.drawText(QRect(16, 0, w - 32, 40), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.setPen(QPen(band.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    // The pen is two pixels wide, so with this inset the frame covers the two outermost pixels on
    // each side.
    p.drawRect(1, 1, w - 2, h - 2);
    return img;
}

QImage outlinePicture(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    // Smoothing would mix shades along the curve; without it the picture holds only black and
    // magenta.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 8, 8);
    p.drawPath(path);
    return img;
}

// Names use the backslashes of Windows paths, which elsewhere would be ordinary characters of a
// file name.
QString PictureWriter::realPath(const QString& name) const
{
    QString rel = name;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(m_dir).filePath(rel);
}

void PictureWriter::put(const QString& name, const QImage& image) const
{
    writePicture(image, realPath(name));
}

// The first step to write a shared picture decides its look; later calls, also those of a later
// run, leave the file alone.
void PictureWriter::putShared(const QString& name, const QImage& image) const
{
    if (!QFileInfo::exists(realPath(name)))
        put(name, image);
}

QFont skinFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // A size in pixels keeps the text the same whatever the screen's resolution, as the pictures
    // have fixed sizes.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace sample
