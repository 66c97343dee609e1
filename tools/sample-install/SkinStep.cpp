// Draws Tarvo's main-menu skin: outline, background, top bar, tabs, item
// lists, description pictures and start buttons, under the names and sizes
// the main menu loads.
#include "SampleInstall.h"
#include "SkinImages.h"
#include "shell/MainMenuModel.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <functional>

namespace sample {

namespace {

using shell::MainMenuModel;
using shell::MenuList;

// The positions in drawBackground and installMainMenuSkin are fixed pixels of this window and do
// not scale, so a new size means reworking them as well.
constexpr int kWidth = 799;
constexpr int kHeight = 601;
// Shared by the cut-out shape and the drawn frame. The frame is inset by one pixel and uses
// kCorner - 1, so 18 and 17 keep both curves around the same centre.
constexpr int kCorner = 18;

// drawOutline and listItem repeat these three components as literals, so a new navy has to be
// changed there too.
const QColor kNavy(0x0c, 0x33, 0x63);
const QColor kBlue(0x1f, 0x66, 0xb5);
const QColor kSky(0x4a, 0x9b, 0xe8);
const QColor kPaper(0xf3, 0xf7, 0xfc);
const QColor kLine(0xc6, 0xd6, 0xea);
const QColor kInk(0x1d, 0x2b, 0x3c);
const QColor kMuted(0x5b, 0x6b, 0x7f);
const QColor kOrange(0xf2, 0x8c, 0x1c);
const QColor kTeal(0x17, 0xa5, 0x8c);

// Turns a backslash name into a path below the program folder: res\img\A1.bmp becomes
// <tarvoDir>/res/img/A1.bmp. The name is copied first because QString::replace changes the string
// it is called on.
QString realPath(const InstallContext& ctx, const QString& systemPath)
{
    return QDir(ctx.tarvoDir).filePath(QString(systemPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Keeps the backslash form that the model's picture names share, since the write helper in
// installMainMenuSkin passes both kinds through realPath.
QString imgName(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

// Returns a path rather than drawing, so that the same shape can be filled alone, as in
// drawOutline, or filled and stroked with the painter's current brush and pen.
QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// The outline the window is cut to: a rounded rectangle.
QPainterPath windowShape()
{
    return rounded(QRectF(0, 0, kWidth, kHeight), kCorner);
}

// Paints from back to front, so the order of the blocks decides what covers what. The result is
// saved as the window's background and is also what piece() cuts the control pictures from, so a
// change here shows up in those pictures too.
QImage drawBackground()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient starts at y 120, where the header ends. Rows above it take the first colour and
    // are then covered by the header.
    QLinearGradient body(0, 120, 0, kHeight);
    body.setColorAt(0, QColor(0xe9, 0xf1, 0xfa));
    body.setColorAt(1, QColor(0xd6, 0xe4, 0xf3));
    p.fillRect(img.rect(), body);

    // Header with the top bar.
    QLinearGradient head(0, 0, 0, 120);
    head.setColorAt(0, kNavy);
    head.setColorAt(1, kBlue);
    p.fillRect(QRect(0, 0, kWidth, 120), head);
    p.setPen(Qt::NoPen);
    // Nearly transparent white gives the header a soft sheen. The first ellipse has its centre
    // above the picture, at y -160 with a vertical radius of 260, so only its lower part down to y
    // 100 shows and the rest is clipped.
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(650, -160), 330, 260);
    p.drawEllipse(QPointF(720, 140), 160, 90);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(0, 119, kWidth, 119);

    p.setPen(Qt::white);
    p.setFont(skinFont(15, true));
    p.drawText(QRect(24, 8, 500, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kavrin 上机考试模拟软件  ·  C语言程序设计"));

    // The web link's place: a globe and its caption.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.6));
    p.setBrush(Qt::NoBrush);
    // Centred over its caption: the text box starts at x 704 and is 81 wide, so its middle is 704
    // + 40.5 = 744.5.
    const QPointF globe(744.5, 68);
    p.drawEllipse(globe, 14, 14);
    p.drawEllipse(globe, 6, 14);
    p.drawLine(QPointF(globe.x() - 14, globe.y()), QPointF(globe.x() + 14, globe.y()));
    p.setFont(skinFont(13));
    p.drawText(QRect(704, 86, 81, 20), Qt::AlignCenter, QStringLiteral("访问网站"));

    // Left list panel and content panel.
    p.setPen(QPen(kLine, 1));
    p.setBrush(QColor(0xfb, 0xfd, 0xff));
    // The half-pixel offsets put a one-pixel pen on pixel centres, which keeps the straight edges
    // sharp under antialiasing. On whole coordinates the line would spread over two pixel rows.
    p.drawPath(rounded(QRectF(16.5, 157.5, 218, 404), 8));
    p.drawPath(rounded(QRectF(240.5, 157.5, 542, 404), 8));

    // Content panel heading over the description picture.
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    // The bar and the heading share one middle line: 182 + 26 / 2 and 178 + 34 / 2 are both 195.
    p.drawRoundedRect(QRectF(262, 182, 5, 26), 2, 2);
    p.setPen(kNavy);
    p.setFont(skinFont(18, true));
    p.drawText(QRect(276, 178, 300, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("功能说明"));
    p.setPen(kMuted);
    p.setFont(skinFont(12));
    p.drawText(QRect(420, 178, 340, 34), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("选择左侧项目，点击右下角按钮开始"));
    p.setPen(QPen(kLine, 1));
    // The description pictures start below this rule, at y 238, and have to stay clear of it
    // because they are opaque copies of the background.
    p.drawLine(262, 222, 762, 222);

    // Footer.
    QLinearGradient foot(0, 566, 0, kHeight);
    foot.setColorAt(0, kBlue);
    foot.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, 568, kWidth, kHeight - 568), foot);
    p.setPen(QColor(255, 255, 255, 210));
    p.setFont(skinFont(12));
    p.drawText(QRect(24, 568, 500, 33), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("版本 4.0    适用于 Kavrin 考试 C 语言程序设计上机考试"));
    p.drawText(QRect(450, 568, 325, 33), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("练习 · 模考 · 评分 · 解析"));

    // A thin frame along the outline.
    p.setPen(QPen(QColor(0x08, 0x26, 0x4a), 2));
    p.setBrush(Qt::NoBrush);
    // Drawn last so that neither the header nor the footer covers it. A pen two pixels wide on a
    // rectangle inset by one fills exactly the outer two pixels.
    p.drawPath(rounded(QRectF(1, 1, kWidth - 2, kHeight - 2), kCorner - 1));
    return img;
}

// The outline bitmap: palette entry 0 (the top-left pixel) is transparent.
QImage drawOutline()
{
    // The shape is painted on a 32-bit picture first, because QPainter cannot paint on an Indexed8
    // image. The loop below then turns its alpha into palette indices.
    QImage mask(kWidth, kHeight, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        // The painter has its own block so that it has finished with the mask before the rows are
        // read.
        QPainter p(&mask);
        // Without smoothing a pixel is either fully covered or fully clear, so the window's edge
        // holds no half-transparent values that the 127 threshold would have to decide.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(windowShape(), Qt::black);
    }
    QImage outline(kWidth, kHeight, QImage::Format_Indexed8);
    // A full palette, so the file is written with 8 bits per pixel.
    QList<QRgb> palette{qRgb(255, 0, 255), qRgb(0x0c, 0x33, 0x63)};
    // The pixels use only entries 0 and 1. These greys just fill the table up to 256 entries.
    for (int i = 2; i < 256; ++i)
        palette.push_back(qRgb(i, i, i));
    outline.setColorTable(palette);
    // Goes through scanLine for each row because QImage pads rows to four bytes: a row of 799
    // index bytes takes 800. The corner pixel lies about 24.7 pixels from the centre of the
    // corner's curve, more than the radius of 18, so it gets index 0, the transparent entry.
    for (int y = 0; y < kHeight; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        uchar* dst = outline.scanLine(y);
        for (int x = 0; x < kWidth; ++x)
            dst[x] = qAlpha(src[x]) > 127 ? 1 : 0;
    }
    return outline;
}

using Painter = std::function<void(QPainter&, const QRectF&)>;

// A control's picture: the background under the control, painted over, so
// every picture sits seamlessly on the window.
QImage piece(const QImage& background, const QRect& at, const Painter& paint)
{
    // The copy is a picture of its own, so painting on it leaves the background unchanged for the
    // next control. The rectangle is in window coordinates, but the paint function gets one that
    // starts at 0,0. It must be the place where the control will stand, or header gradients and
    // panel edges will not line up.
    QImage img = background.copy(at);
    QPainter p(&img);
    // Set here once, so the paint functions can rely on smooth edges without asking for them.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paint(p, QRectF(0, 0, at.width(), at.height()));
    return img;
}

// Each value needs its own case in drawIcon; a value without one would leave the button with a
// caption and no picture.
enum class Icon { Monitor, Film, Document, Update, Help };

// Draws around the centre point c, within about 16 pixels of it. The painter's state is saved and
// restored, so the caller's pen, brush and font survive, but the caller still has to set the pen
// for its own caption.
void drawIcon(QPainter& p, Icon icon, QPointF c, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Monitor:
        p.drawRoundedRect(QRectF(c.x() - 15, c.y() - 12, 30, 20), 2.5, 2.5);
        p.drawLine(QPointF(c.x(), c.y() + 8), QPointF(c.x(), c.y() + 13));
        p.drawLine(QPointF(c.x() - 8, c.y() + 13), QPointF(c.x() + 8, c.y() + 13));
        p.setFont(skinFont(10, true));
        p.drawText(QRectF(c.x() - 15, c.y() - 12, 30, 20), Qt::AlignCenter, QStringLiteral("C"));
        break;
    case Icon::Film: {
        p.drawEllipse(c, 14, 14);
        QPainterPath tri;
        tri.moveTo(c.x() - 4, c.y() - 7);
        tri.lineTo(c.x() + 7, c.y());
        tri.lineTo(c.x() - 4, c.y() + 7);
        tri.closeSubpath();
        // The brush is set only after the circle is drawn, so the circle stays hollow and the
        // triangle is filled.
        p.setBrush(colour);
        p.drawPath(tri);
        break;
    }
    case Icon::Document:
        p.drawRoundedRect(QRectF(c.x() - 11, c.y() - 14, 22, 28), 2.5, 2.5);
        // Three text lines at 6 above the centre, on it and 6 below it.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(c.x() - 6, c.y() - 6 + i * 6), QPointF(c.x() + 6, c.y() - 6 + i * 6));
        break;
    case Icon::Update: {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at 60 degrees and sweeps 280 to end at 340, which leaves a gap of 80 degrees
        // on the right below the arrow head.
        p.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 26), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(c.x() + 4, c.y() - 16);
        head.lineTo(c.x() + 11, c.y() - 11);
        head.lineTo(c.x() + 3, c.y() - 7);
        p.drawPath(head);
        p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 6));
        p.drawLine(QPointF(c.x() - 4, c.y() + 2), QPointF(c.x(), c.y() + 6));
        p.drawLine(QPointF(c.x() + 4, c.y() + 2), QPointF(c.x(), c.y() + 6));
        break;
    }
    case Icon::Help:
        p.drawEllipse(c, 14, 14);
        p.setFont(skinFont(18, true));
        p.drawText(QRectF(c.x() - 14, c.y() - 15, 28, 30), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    p.restore();
}

// Closed paints no card at all, so the header shows through behind the icon. Open adds a light
// card and Pressed a dark veil.
enum class TopLook { Open, Closed, Pressed };

Painter topButton(Icon icon, const QString& label, TopLook look)
{
    // Captures by value, as the other paint functions do: the closure outlives this call and runs
    // later inside piece(), when references to the parameters would be dangling.
    return [=](QPainter& p, const QRectF& r) {
        const QRectF card = r.adjusted(3, 3, -3, -2);
        QColor text = Qt::white;
        if (look == TopLook::Open) {
            QLinearGradient g(card.topLeft(), card.bottomLeft());
            g.setColorAt(0, QColor(0xff, 0xff, 0xff));
            g.setColorAt(1, QColor(0xdc, 0xea, 0xf8));
            p.setPen(QPen(QColor(255, 255, 255, 200), 1));
            p.setBrush(g);
            p.drawPath(rounded(card, 9));
            p.setPen(Qt::NoPen);
            p.setBrush(kOrange);
            p.drawRoundedRect(QRectF(card.center().x() - 18, card.bottom() - 4, 36, 3), 1.5, 1.5);
            // The card is nearly white, so icon and caption change from white to navy to stay
            // readable.
            text = kNavy;
        } else if (look == TopLook::Pressed) {
            p.setPen(QPen(QColor(255, 255, 255, 90), 1));
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawPath(rounded(card, 9));
        }
        // Pressed moves icon and caption one pixel right and down, so the button seems to sink
        // when the pictures are swapped.
        const qreal shift = look == TopLook::Pressed ? 1 : 0;
        // The vertical layout is fixed for pictures 75 high: the icon is centred at 27 and the
        // caption box runs from 46 to 68. Only the horizontal centring follows the width.
        drawIcon(p, icon, QPointF(r.center().x() + shift, 27 + shift), text);
        p.setPen(text);
        p.setFont(skinFont(14, true));
        p.drawText(QRectF(0, 46 + shift, r.width(), 22).translated(shift, 0), Qt::AlignCenter, label);
    };
}

Painter windowCommand(bool close, bool pressed)
{
    return [=](QPainter& p, const QRectF& r) {
        // An inset of 1.5 sets the one-pixel border on pixel centres: in a picture 37 wide it runs
        // from 1.5 to 35.5.
        const QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
        // Both buttons look alike until pressed; then close turns red, while minimise only gets a
        // stronger white.
        QColor fill = pressed ? (close ? QColor(0xd9, 0x3b, 0x2f) : QColor(255, 255, 255, 90))
                              : QColor(255, 255, 255, 35);
        p.setPen(QPen(QColor(255, 255, 255, pressed ? 200 : 120), 1));
        p.setBrush(fill);
        p.drawPath(rounded(box, 4));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = box.center();
        if (close) {
            p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
            p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
        } else {
            p.drawLine(c + QPointF(-6, 3), c + QPointF(6, 3));
        }
    };
}

Painter tab(const QString& label, bool open)
{
    return [=](QPainter& p, const QRectF& r) {
        QPainterPath shape;
        // No inset at the bottom, so the tab reaches down to the panel below it. The two pixels at
        // each side leave room between neighbours whose pictures overlap.
        const QRectF t = r.adjusted(2, 4, -2, 0);
        shape.moveTo(t.bottomLeft());
        shape.lineTo(t.left(), t.top() + 7);
        // The control point is the square corner itself, so the curve rounds the last 7 pixels of
        // both edges.
        shape.quadTo(t.topLeft(), QPointF(t.left() + 7, t.top()));
        shape.lineTo(t.right() - 7, t.top());
        shape.quadTo(t.topRight(), QPointF(t.right(), t.top() + 7));
        shape.lineTo(t.bottomRight());
        shape.closeSubpath();
        if (open) {
            p.setPen(QPen(kLine, 1));
            // The same fill as the list panel in drawBackground, so the open tab reads as part of
            // it. Change both together.
            p.setBrush(QColor(0xfb, 0xfd, 0xff));
            p.drawPath(shape);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(t.left() + 6, t.top(), t.width() - 12, 3), 1.5, 1.5);
            p.setPen(kNavy);
        } else {
            p.setPen(QPen(kLine, 1));
            p.setBrush(QColor(0xdb, 0xe6, 0xf3));
            p.drawPath(shape);
            p.setPen(kMuted);
        }
        p.setFont(skinFont(15, open));
        p.drawText(t.adjusted(0, 2, 0, 0), Qt::AlignCenter, label);
    };
}

// Both states share the geometry of card, badge and caption, so nothing jumps when the menu swaps
// one picture for the other.
Painter listItem(const QString& label, int number, bool selected)
{
    return [=](QPainter& p, const QRectF& r) {
        const QRectF card = r.adjusted(4, 5, -4, -5);
        if (selected) {
            QLinearGradient g(card.topLeft(), card.topRight());
            g.setColorAt(0, kBlue);
            g.setColorAt(1, kSky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x0c, 0x33, 0x63, 40));
            // The shadow goes down before the card and lies two pixels lower. In a picture 78 high
            // the card ends at 73 and the shadow at 75, so it is not cut off.
            p.drawPath(rounded(card.translated(0, 2), 10));
            p.setBrush(g);
            p.drawPath(rounded(card, 10));
        } else {
            p.setPen(QPen(kLine, 1));
            p.setBrush(Qt::white);
            p.drawPath(rounded(card, 10));
        }
        // The badge has a radius of 16 and covers 12 to 44 from the card's left edge; the caption
        // starts at 54.
        const QPointF badge(card.left() + 28, card.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? QColor(255, 255, 255, 235) : QColor(0xe3, 0xee, 0xfa));
        p.drawEllipse(badge, 16, 16);
        p.setPen(selected ? kBlue : kBlue);
        p.setFont(skinFont(15, true));
        p.drawText(QRectF(badge.x() - 16, badge.y() - 16, 32, 32), Qt::AlignCenter, QString::number(number));
        p.setPen(selected ? Qt::white : kInk);
        // Labels of five or more characters get the smaller face. A picture 203 wide has a card of
        // 195 and leaves 195 - 74 = 121 pixels for the caption, with 54 kept on the left for the
        // badge and 20 on the right for the arrow.
        p.setFont(skinFont(label.size() > 4 ? 16 : 18, true));
        p.drawText(QRectF(card.left() + 54, card.top(), card.width() - 74, card.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
        if (selected) {
            QPainterPath arrow;
            const qreal x = card.right() - 16;
            const qreal y = card.center().y();
            arrow.moveTo(x - 5, y - 7);
            arrow.lineTo(x + 3, y);
            arrow.lineTo(x - 5, y + 7);
            p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The path is left open and must not be filled: with a brush, QPainter would close it
            // and turn the arrow into a solid triangle.
            p.setBrush(Qt::NoBrush);
            p.drawPath(arrow);
        }
    };
}

Painter startButton(const QString& label, bool pressed, const QColor& colour)
{
    return [=](QPainter& p, const QRectF& r) {
        const qreal shift = pressed ? 1 : 0;
        // The bottom inset leaves room for the shadow. At a height of 40 the pill runs from 2 to
        // 37 and its shadow from 4 to 39. Pressed drops the shadow and moves the pill to 3 to 38.
        const QRectF pill = r.adjusted(2, 2, -2, -3).translated(0, shift);
        if (!pressed) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 45));
            p.drawPath(rounded(pill.translated(0, 2), pill.height() / 2));
        }
        QLinearGradient g(pill.topLeft(), pill.bottomLeft());
        // The factors are percentages with 100 meaning no change. Normal fades from a lighter top
        // to the plain colour; pressed is darkest at the top, which makes it look hollow.
        g.setColorAt(0, pressed ? colour.darker(125) : colour.lighter(118));
        g.setColorAt(1, pressed ? colour.darker(105) : colour);
        p.setPen(QPen(colour.darker(130), 1));
        p.setBrush(g);
        // A radius of half the height makes both ends semicircles, whatever size buttonSize gives.
        p.drawPath(rounded(pill, pill.height() / 2));
        // A play mark before the caption.
        QPainterPath tri;
        const qreal cy = pill.center().y();
        const qreal x = pill.left() + 16;
        tri.moveTo(x, cy - 6);
        tri.lineTo(x + 9, cy);
        tri.lineTo(x, cy + 6);
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(tri);
        p.setPen(Qt::white);
        p.setFont(skinFont(15, true));
        // The uneven margins keep the caption off the play mark and move its centre (22 - 6) / 2 =
        // 8 pixels to the right of the pill's.
        p.drawText(pill.adjusted(22, 0, -6, 0), Qt::AlignCenter, label);
    };
}

// The description of each item: a heading, what the module does, and three points.
struct Description {
    // Compared with the name of a menu item, including upper and lower case.
    const char16_t* item;
    const char16_t* heading;
    const char16_t* text;
    // description() draws exactly three rows, so each entry has to give three texts.
    const char16_t* points[3];
};

// Found by name, so the order here is free. A menu item without an entry gets no description
// picture, and an entry that matches no item is not drawn.
const Description kDescriptions[] = {
    {u"zonghexunlian", u"综合训练 · 闯关练习",
     u"按“基础篇、达标篇、优秀篇”三个层次逐套练习上机题。每套三道题：程序填空、程序改错、程序设计，"
     u"与真实上机考试题型一致。交卷后自动评分，并给出参考答案和详细解析。",
     {u"三级题库，循序渐进", u"自动评分，指出错误所在", u"“继续做题”回到上次的题目"}},
    {u"monikaoshi", u"模拟考试 · 真实环境",
     u"完全按照正式上机考试的流程进行：输入准考证号登录、阅读考试须知、随机抽题、倒计时答题、交卷评分。"
     u"熟悉考试环境，考前心中有数。",
     {u"考试时间与正式考试相同", u"随机抽取试题", u"交卷后查看得分与解析"}},
    {u"xuexibiji", u"学习笔记",
     u"练习上机题时，可以为每一道题记下自己的学习笔记。在这里集中浏览全部笔记，并可从笔记直接回到对应的题目继续练习。",
     {u"按题目整理笔记", u"随时查看、修改", u"从笔记直接做题"}},
    {u"qianghuaxunlian", u"强化训练 · 笔试",
     u"笔试选择题与填空题的分套训练。每套试卷限时90分钟，交卷后自动判分，做错的题目可以加入错题库，方便以后复习。",
     {u"选择题与填空题", u"90分钟计时", u"错题一键加入错题库"}},
    {u"cuotiku", u"错题库",
     u"按知识点整理您做错的笔试题。可以逐题查看答案与解析、把已经掌握的题目移出错题库，或者重新练习并评分。",
     {u"按知识点分类", u"查看答案与解析", u"重做错题，巩固薄弱环节"}},
    {u"datizaixian", u"答题再现",
     u"打开保存下来的答卷文件，重现当时的每一道题、您的作答和得分，帮助您回顾考试过程、分析失分原因。",
     {u"完整重现答卷", u"对照标准答案", u"分析失分原因"}},
    {u"LNZT", u"历年真题",
     u"收录2008年4月至2010年3月共五套笔试真题，按真实考试要求作答并自动评分，把握命题规律和考试难度。",
     {u"五套历年真卷", u"真实难度", u"答案与解析齐全"}},
    {u"GGJCZS", u"公共基础知识",
     u"公共基础知识是笔试的必考内容。这里按章节整理了数据结构与算法、程序设计基础、软件工程基础和数据库设计基础的要点。",
     {u"数据结构与算法", u"程序设计与软件工程基础", u"数据库设计基础"}},
    {u"shipinchuanjiang2", u"视频串讲",
     u"由老师逐章讲解C语言考试的重点与难点，覆盖考试大纲的全部内容，适合系统复习和考前冲刺。",
     {u"逐章串讲考点", u"重点难点详解", u"随时暂停、反复观看"}},
    {u"jkwq2", u"机考误区",
     u"讲解上机考试中最容易出错的地方：在错误的文件夹中保存程序、修改了不允许改动的代码、删掉了改错题的标记行、"
     u"没有编译就交卷等。",
     {u"保存位置要正确", u"不改动标记以外的代码", u"交卷前先编译运行"}},
    {u"rjsm2", u"软件说明",
     u"用视频介绍本软件各个模块的使用方法：综合训练、模拟考试、笔试练习、错题库、学习笔记和视频专区。",
     {u"各模块功能一览", u"操作步骤演示", u"常见问题解答"}},
    {u"JBCZSC", u"基础操作速成",
     u"演示 Visual C++ 6.0 的基本操作：打开考生文件夹中的源程序、编辑、编译、连接和运行，以及查看编译错误。",
     {u"打开与保存源程序", u"编译、连接与运行", u"根据错误提示修改程序"}},
};

// Breaks the text into lines of the box's width and draws them in the painter's current pen. The
// height of the box is not used: longer text simply runs on below it.
void drawWrapped(QPainter& p, const QString& text, const QRectF& box, const QFont& f, qreal lineGap)
{
    QTextLayout layout(text, f);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text this line takes, so it has to be set before the next
        // createLine, which continues from where this one stopped.
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height() + lineGap;
    }
    layout.endLayout();
    layout.draw(&p, box.topLeft());
}

// The closure copies the whole entry; its pointers lead to string literals, which last as long as
// the program.
Painter description(const Description& d)
{
    return [=](QPainter& p, const QRectF& r) {
        p.setPen(kNavy);
        p.setFont(skinFont(20, true));
        p.drawText(QRectF(0, 0, r.width(), 34), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(d.heading));
        p.setPen(kInk);
        // The text starts at 46 and the first point at 168, so it has 122 pixels before it would
        // run into the rows.
        drawWrapped(p, QString::fromUtf16(d.text), QRectF(0, 46, r.width(), 120), skinFont(15), 6);
        for (int i = 0; i < 3; ++i) {
            // The rows start at 168, 202 and 236; the last ends at 264, inside the picture's 270.
            // A fourth would not fit.
            const QRectF row(0, 168 + i * 34, r.width(), 28);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe3, 0xee, 0xfa));
            p.drawPath(rounded(row.adjusted(0, 0, -120, 0), 6));
            p.setBrush(kTeal);
            p.drawEllipse(QPointF(row.left() + 15, row.center().y()), 5, 5);
            p.setPen(kInk);
            p.setFont(skinFont(14));
            p.drawText(row.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(d.points[i]));
        }
    };
}

struct ButtonLook {
    const char16_t* name;
    const char16_t* label;
    // Chooses teal instead of orange, for a button that is not the main action.
    bool secondary;
};

// Joined by name to the model's start buttons. A button without a row here gets no pictures.
const ButtonLook kButtonLooks[] = {
    {u"qidongzonghexunlian", u"开始练习", false}, {u"JXZT", u"继续做题", true},
    {u"qdmnks", u"开始考试", false},              {u"qdxxbj", u"查看笔记", false},
    {u"qdqhxl", u"开始训练", false},              {u"qdctk", u"进入错题库", false},
    {u"qddtzx", u"答题再现", false},              {u"QDLNZT", u"进入真题", false},
    {u"QDGGJCZS", u"开始学习", false},            {u"qdspcj2", u"观看视频", false},
    {u"qdjkwq2", u"观看视频", false},             {u"qdrjsm2", u"观看视频", false},
    {u"QDJCCZSC", u"观看演示", false},
};

// The model supplies the position used for a button, and its size comes from here. A name not
// listed gets 126 by 40.
QSize buttonSize(const QString& name)
{
    if (name == QLatin1String("JXZT"))
        return {123, 39};
    if (name == QLatin1String("QDLNZT"))
        return {124, 36};
    if (name == QLatin1String("QDGGJCZS"))
        return {135, 36};
    if (name == QLatin1String("QDJCCZSC"))
        return {134, 36};
    return {126, 40};
}

}  // namespace

namespace {
// Draws the background once and derives each control's picture from it, so drawBackground has to
// come first. The remaining writes do not depend on each other.
void installMainMenuSkin(const InstallContext& ctx)
{
    const auto write = [&](const QImage& img, const QString& systemPath) {
        writePicture(img, realPath(ctx, systemPath));
    };
    // The controls are cut from this full-colour picture and not from the saved GIF, so they do
    // not inherit its reduced palette.
    const QImage background = drawBackground();
    write(drawOutline(), imgName(u"背景.bmp"));
    write(background, imgName(u"主界面背景2.gif"));

    // Top bar: open and closed pictures, update and help.
    struct Top {
        const char16_t* open;
        const char16_t* closed;
        int left;
        int width;
        Icon icon;
        const char16_t* label;
    };
    const Top tops[] = {
        {u"A1.bmp", u"A2.bmp", 24, 108, Icon::Monitor, u"模拟软件"},
        {u"B1.bmp", u"B2.bmp", 144, 104, Icon::Film, u"视频专区"},
        {u"C1.bmp", u"C2.bmp", 258, 103, Icon::Document, u"考试信息"},
    };
    for (const auto& t : tops) {
        // All three lie in rows 40 to 114, within the header and above its light line at 119.
        const QRect at(t.left, 40, t.width, 75);
        const QString label = QString::fromUtf16(t.label);
        write(piece(background, at, topButton(t.icon, label, TopLook::Open)), imgName(t.open));
        write(piece(background, at, topButton(t.icon, label, TopLook::Closed)), imgName(t.closed));
    }
    // Update and help are commands and not pages, so they have no Open look; the plain state uses
    // Closed.
    const QRect update(370, 40, 104, 75);
    write(piece(background, update, topButton(Icon::Update, QStringLiteral("软件升级"), TopLook::Closed)),
          imgName(u"RJGX1.JPG"));
    write(piece(background, update, topButton(Icon::Update, QStringLiteral("软件升级"), TopLook::Pressed)),
          imgName(u"RJGX2.JPG"));
    write(piece(background, QRect(480, 40, 104, 75), topButton(Icon::Help, QStringLiteral("帮助"), TopLook::Closed)),
          imgName(u"F2.bmp"));

    // Minimise and close: OO2/PP2 normal, OO1/PP1 pressed.
    write(piece(background, QRect(708, 13, 37, 23), windowCommand(false, false)), imgName(u"OO2.bmp"));
    write(piece(background, QRect(708, 13, 37, 23), windowCommand(false, true)), imgName(u"OO1.bmp"));
    write(piece(background, QRect(747, 13, 36, 23), windowCommand(true, false)), imgName(u"PP2.bmp"));
    write(piece(background, QRect(747, 13, 36, 23), windowCommand(true, true)), imgName(u"PP1.bmp"));

    // Tabs: H on-machine, G written; 1 open, 2 otherwise.
    write(piece(background, QRect(24, 123, 98, 35), tab(QStringLiteral("上机"), true)), imgName(u"H1.bmp"));
    // The tab pictures overlap by two pixels: this one spans 24 to 122 and its neighbour starts at
    // 120. The side insets in tab() keep the drawn shapes apart.
    write(piece(background, QRect(24, 123, 98, 35), tab(QStringLiteral("上机"), false)), imgName(u"H2.bmp"));
    write(piece(background, QRect(120, 123, 98, 35), tab(QStringLiteral("笔试"), true)), imgName(u"G1.bmp"));
    write(piece(background, QRect(120, 123, 98, 35), tab(QStringLiteral("笔试"), false)), imgName(u"G2.bmp"));

    // Item lists and their description pictures.
    for (MenuList list : {MenuList::OnMachine, MenuList::Written, MenuList::Video, MenuList::ExamInfo}) {
        const auto& items = MainMenuModel::items(list);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& it = items[i];
            // Pictures of the written list are one pixel lower than the others. Left edge and
            // width are the same for all lists and keep the items inside the list panel: 25 + 203
            // = 228, and the panel ends at 234.5.
            const int height = list == MenuList::Written ? 77 : 78;
            const QRect at(25, it.top, 203, height);
            // The badge number starts again at 1 in each list.
            write(piece(background, at, listItem(it.label, int(i) + 1, true)), it.selectedPicture);
            write(piece(background, at, listItem(it.label, int(i) + 1, false)), it.normalPicture);
            for (const auto& d : kDescriptions) {
                // The description's place does not depend on the item, so one picture can replace
                // another in the content panel.
                if (it.name == QString::fromUtf16(d.item))
                    write(piece(background, QRect(274, 238, 490, 270), description(d)), it.description);
            }
        }
    }

    // Start buttons.
    for (const auto& b : MainMenuModel::startButtons()) {
        for (const auto& look : kButtonLooks) {
            if (b.name != QString::fromUtf16(look.name))
                continue;
            const QRect at(QPoint(b.left, b.top), buttonSize(b.name));
            const QColor colour = look.secondary ? kTeal : kOrange;
            const QString label = QString::fromUtf16(look.label);
            // Both states are cut from the same rectangle, so swapping them moves nothing but the
            // pill.
            write(piece(background, at, startButton(label, false, colour)), b.normalPicture);
            write(piece(background, at, startButton(label, true, colour)), b.pressedPicture);
        }
    }
}

}  // namespace

// The only function here that other sources can link to. It draws nothing itself and just hands
// over the step's name and function.
InstallStep tarvoSkinStep()
{
    return {"Tarvo main-menu skin", &installMainMenuSkin};
}

}  // namespace sample
