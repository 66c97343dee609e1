// Skin pictures of the written paper window choicefrm, by exact name and size.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sample {

namespace {

// The state a button is drawn in; each state becomes a picture file of its own.
enum class Look { Normal, Pressed, Disabled };

// Names are written with backslashes, which only Windows takes as separators, so they are turned
// before the path is built. Also makes the folder, so callers can write at once.
QString realPath(const InstallContext& ctx, const QString& name)
{
    QString rel = name;
    rel.replace(u'\\', u'/');
    const QString path = QDir(ctx.tarvoDir).filePath(rel);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

// Writes on every run, unlike putShared(), which leaves an existing file alone.
void put(const InstallContext& ctx, const QString& name, const QImage& picture)
{
    writePicture(picture, realPath(ctx, name));
}

// Pictures other windows share; an earlier step may have drawn them already.
void putShared(const InstallContext& ctx, const QString& name, const QImage& picture)
{
    const QString path = realPath(ctx, name);
    if (!QFileInfo::exists(path))
        writePicture(picture, path);
}

// Draws a rounded button with a centred caption; the look changes the colours and, when pressed,
// the caption's place.
QImage button(QSize size, const QString& text, Look look, QColor base)
{
    QImage img(size, QImage::Format_RGB32);
    // The same colour as the window face, so the corners outside the rounded shape blend in.
    img.fill(QColor(0xe4, 0xec, 0xf6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Replaces the base before the gradient and border are derived from it, which greys the whole
    // button.
    if (look == Look::Disabled)
        base = QColor(0xa8, 0xae, 0xb6);
    QLinearGradient g(0, 0, 0, size.height());
    // A pressed button is darker at the top than at the bottom, the reverse of the light from
    // above on a normal one, and so looks sunk in.
    g.setColorAt(0, look == Look::Pressed ? base.darker(130) : base.lighter(140));
    g.setColorAt(1, look == Look::Pressed ? base.darker(110) : base);
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(g);
    // The half-pixel inset puts the 1-pixel border on pixel centres: at a width of 91 it runs from
    // 0.5 to 90.5 and stays sharp and uncut.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.setPen(look == Look::Disabled ? QColor(0xe8, 0xe8, 0xe8) : Qt::white);
    p.setFont(skinFont(16, true));
    // Moves the caption one pixel right and down, as if pushed in with the button.
    const int shift = look == Look::Pressed ? 1 : 0;
    p.drawText(QRect(shift, shift, size.width(), size.height()), Qt::AlignCenter, text);
    return img;
}

// The window face: a title band, a white field under the paper box, a frame
// round the answer card and a light strip for the buttons, the countdown and
// the score.
QImage paperWindowFace()
{
    const QColor band(0x2f, 0x6f, 0xbf);
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0xe4, 0xec, 0xf6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, band.lighter(130));
    g.setColorAt(1, band);
    p.fillRect(0, 0, 800, 40, g);
    p.setPen(Qt::white);
    p.setFont(skinFont(18, true));
    p.drawText(QRect(16, 0, 600, 40), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Kavrin模拟软件 — 笔试练习"));
    p.setPen(QPen(band.darker(120), 2));
    p.setBrush(Qt::white);
    // The white field ends at x = 535 and the card frame starts at 534, so their borders overlap
    // into one dividing line.
    p.drawRect(QRect(22, 46, 513, 492));
    p.setBrush(QColor(0xb6, 0xcb, 0xed));
    p.drawRect(QRect(534, 46, 247, 495));
    p.setPen(QPen(band.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen reaches one pixel to either side of the line, so starting at 1 with a size
    // of 798 by 598 fills the picture's edge exactly.
    p.drawRect(1, 1, 798, 598);
    return img;
}

// The outline: the top-left colour is the transparent key, black the window.
QImage outline(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    // Antialiasing stays off here: blended edge pixels would be neither the key colour nor black.
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 8, 8);
    p.drawPath(path);
    return toPalette(img);
}

void installWrittenPictures(const InstallContext& ctx)
{
    // Comes first because the captions need fonts, which Qt offers only with a GUI application.
    requireGuiApplication();
    const auto img = [](const char* name) { return QStringLiteral("res\\img\\") + QString::fromUtf8(name); };
    put(ctx, img("答题解析(背景).gif"), paperWindowFace());
    // Has to keep the 800 by 600 size of the window face, whose shape it cuts.
    putShared(ctx, img("背景.bmp"), outline(QSize(800, 600)));

    // One row per button: file name stem, caption, colour, width and whether a disabled picture
    // exists. The last is wider for its five characters and has no disabled picture.
    const struct {
        const char* stem;
        const char* text;
        QColor base;
        int width;
        bool disabledPicture;
    } buttons[] = {
        {"自动评分", "自动评分", QColor(0x2f, 0x6f, 0xbf), 96, true},
        {"答案分析", "答案分析", QColor(0x2f, 0x8f, 0x5f), 96, true},
        {"标记该题", "标记该题", QColor(0xd0, 0x80, 0x20), 96, true},
        {"加入错题库", "加入错题库", QColor(0xc0, 0x40, 0x40), 112, false},
    };
    for (const auto& b : buttons) {
        const QString stem = img(b.stem);
        const QString text = QString::fromUtf8(b.text);
        const QSize size(b.width, 35);
        // The suffix carries the state: 自动评分1-1.bmp is normal, 1-2 pressed and 3 disabled.
        put(ctx, stem + QStringLiteral("1-1.bmp"), button(size, text, Look::Normal, b.base));
        put(ctx, stem + QStringLiteral("1-2.bmp"), button(size, text, Look::Pressed, b.base));
        if (b.disabledPicture)
            put(ctx, stem + QStringLiteral("3.bmp"), button(size, text, Look::Disabled, b.base));
    }
    const QColor back(0x4a, 0x5a, 0x7a);
    // The numbers mean something else here than above: 1-2 is the normal picture and 2-2 the
    // pressed one.
    putShared(ctx, img("返回1-2(笔试解析).bmp"),
              button(QSize(91, 35), QStringLiteral("返回"), Look::Normal, back));
    putShared(ctx, img("返回2-2(笔试解析).bmp"),
              button(QSize(91, 35), QStringLiteral("返回"), Look::Pressed, back));
    const QColor blue(0x2f, 0x6f, 0xbf);
    const QColor red(0xc0, 0x30, 0x30);
    // For these two pairs 2 is the normal picture and 1 the pressed one.
    putShared(ctx, img("OO2.bmp"), button(QSize(37, 23), QStringLiteral("—"), Look::Normal, blue));
    putShared(ctx, img("OO1.bmp"), button(QSize(37, 23), QStringLiteral("—"), Look::Pressed, blue));
    putShared(ctx, img("PP2.bmp"), button(QSize(36, 23), QStringLiteral("×"), Look::Normal, red));
    putShared(ctx, img("PP1.bmp"), button(QSize(36, 23), QStringLiteral("×"), Look::Pressed, red));
    // The set pickers' two buttons.
    put(ctx, img("选题确定.bmp"), button(QSize(73, 25), QStringLiteral("确  定"), Look::Normal, blue));
    put(ctx, img("选题取消.bmp"), button(QSize(65, 25), QStringLiteral("取  消"), Look::Normal, back));
}

}  // namespace

InstallStep writtenPicturesStep()
{
    return {"written paper pictures", &installWrittenPictures};
}

}  // namespace sample
