// Skin pictures of the learning-media windows (lecture series, guide videos,
// demo videos, common-basics reader), by exact name and size.
#include "MediaSteps.h"
#include "SkinImages.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <stdexcept>

namespace sample {

namespace {

// kNavy, kBlue and kOrange have the same values as their namesakes in MediaMovies.cpp. Change both
// places if windows and movies are to match.
const QColor kNavy(0x0c, 0x33, 0x63);
const QColor kBlue(0x1f, 0x66, 0xb5);
const QColor kSky(0x4a, 0x9b, 0xe8);
const QColor kLine(0xc6, 0xd6, 0xea);
const QColor kInk(0x1d, 0x2b, 0x3c);
const QColor kMuted(0x5b, 0x6b, 0x7f);
const QColor kOrange(0xf2, 0x8c, 0x1c);
const QColor kTeal(0x17, 0xa5, 0x8c);
const QColor kScreen(0x12, 0x1a, 0x24);

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Takes a name with backslashes, relative to tarvoDir, turns them into '/' and makes the folders
// on the way. QString(name) makes the copy that replace() edits.
void put(const QString& tarvoDir, const QString& name, const QImage& image)
{
    const QString path = QDir(tarvoDir).filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QDir().mkpath(QFileInfo(path).path());
    writePicture(image, path);
}

// Lays the text out line by line from the top of box, with 3 px between the lines. Only the width
// of box limits the text; its height is not looked at, so a long text runs on below it.
void wrapped(QPainter& p, const QString& text, const QRectF& box, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height() + 3;
    }
    layout.endLayout();
    layout.draw(&p, box.topLeft());
}

// The common face: light body, the menu's navy header with a title, a footer.
QImage face(QSize size, const QString& title, const QString& subtitle)
{
    // A new QImage has undefined pixels; the body gradient covers them all before anything else is
    // drawn.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 80, 0, size.height());
    body.setColorAt(0, QColor(0xe9, 0xf1, 0xfa));
    body.setColorAt(1, QColor(0xd6, 0xe4, 0xf3));
    p.fillRect(img.rect(), body);
    // The gradient runs to 120 but the header ends at 80, so its lower edge is two thirds of the
    // way from navy to blue.
    QLinearGradient head(0, 0, 0, 120);
    head.setColorAt(0, kNavy);
    head.setColorAt(1, kBlue);
    p.fillRect(QRect(0, 0, size.width(), 80), head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    // A faint highlight: its centre lies above the picture, and it reaches down to -160 + 230 =
    // 70, inside the header.
    p.drawEllipse(QPointF(size.width() - 150, -160), 330, 230);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(0, 79, size.width(), 79);
    p.setPen(Qt::white);
    p.setFont(skinFont(15, true));
    p.drawText(QRect(24, 6, 420, 28), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(255, 255, 255, 190));
    p.setFont(skinFont(12));
    p.drawText(QRect(size.width() - 460, 44, 440, 28), Qt::AlignRight | Qt::AlignVCenter, subtitle);
    QLinearGradient foot(0, size.height() - 24, 0, size.height());
    foot.setColorAt(0, kBlue);
    foot.setColorAt(1, kNavy);
    // Only the lowest 14 px are painted, while the gradient starts 24 px up, so the band begins 10
    // / 24 of the way from blue to navy.
    p.fillRect(QRect(0, size.height() - 14, size.width(), 14), foot);
    p.setPen(QPen(QColor(0x08, 0x26, 0x4a), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(QRectF(1, 1, size.width() - 2, size.height() - 2), 17));
    return img;
}

// Callers pass edges on half pixels. A 1 px pen centred there fills exactly one row of pixels,
// while on whole coordinates smoothing would spread it over two.
void panel(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kLine, 1));
    p.setBrush(QColor(0xfb, 0xfd, 0xff));
    p.drawPath(rounded(r, 8));
}

// A dark frame where a player's picture appears.
void screenFrame(QPainter& p, const QRectF& r)
{
    // With a 2 px pen it is whole coordinates that give the sharp edge, unlike in panel.
    p.setPen(QPen(kNavy, 2));
    p.setBrush(kScreen);
    p.drawPath(rounded(r, 6));
}

// Draws the heading, then the points one below another. wrapped does not report the height it
// used, so a point is laid out twice, once to draw it and once to count its lines.
void bullets(QPainter& p, const QRectF& box, const QString& heading, const QStringList& points)
{
    p.setPen(kNavy);
    p.setFont(skinFont(17, true));
    p.drawText(QRectF(box.left(), box.top(), box.width(), 30), Qt::AlignLeft | Qt::AlignVCenter, heading);
    qreal y = box.top() + 44;
    for (const QString& point : points) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawEllipse(QPointF(box.left() + 7, y + 10), 4.5, 4.5);
        p.setPen(kInk);
        const QFont f = skinFont(14);
        wrapped(p, point, QRectF(box.left() + 20, y, box.width() - 20, 60), f);
        QTextLayout measure(point, f);
        measure.beginLayout();
        int lines = 0;
        while (true) {
            QTextLine l = measure.createLine();
            if (!l.isValid())
                break;
            // Must be the width given to wrapped above, or the count can differ from the lines
            // drawn.
            l.setLineWidth(box.width() - 20);
            ++lines;
        }
        measure.endLayout();
        // Allows 23 px per line, with the gap that wrapped adds, and 12 px between points: a point
        // of two lines moves y by 58. The figure is fixed for font size 14, so another size needs
        // another figure.
        y += lines * 23 + 12;
    }
}

enum class Look { Normal, Active, Hover };

// Active darkens the gradient and moves the text 1 px right and down, which makes the button look
// pressed. Hover gets the same face as Normal here.
QImage pillButton(QSize size, const QString& text, Look look, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    // RGB32 has no transparency, so the corners outside the pill keep this colour.
    img.fill(kNavy.lighter(115));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A 116 x 36 picture gets a pill of 113 x 31, on half pixels for a sharp outline. The radius
    // of half its height then makes the ends full half circles.
    const QRectF pill = QRectF(img.rect()).adjusted(1.5, 2.5, -1.5, -2.5);
    QLinearGradient g(pill.topLeft(), pill.bottomLeft());
    const QColor top = look == Look::Active ? colour.darker(125) : colour.lighter(118);
    g.setColorAt(0, top);
    g.setColorAt(1, look == Look::Active ? colour.darker(105) : colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(g);
    p.drawPath(rounded(pill, pill.height() / 2));
    p.setPen(Qt::white);
    p.setFont(skinFont(14, true));
    const int shift = look == Look::Active ? 1 : 0;
    p.drawText(pill.translated(shift, shift), Qt::AlignCenter, text);
    return img;
}

enum class Glyph { Play, Pause, FullScreen, Stop };

// A round player button; the active face shows what a click does next.
QImage playerButton(QSize size, Glyph glyph, Look look)
{
    QImage img(size, QImage::Format_RGB32);
    // The top colour of the body gradient in face, so the corners around the disc come close to
    // the window behind them.
    img.fill(QColor(0xe9, 0xf1, 0xfa));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Follows the size given: a 34 x 36 button gets an ellipse of 30 x 32, not a circle.
    const QRectF disc = QRectF(img.rect()).adjusted(2, 2, -2, -2);
    QColor base = look == Look::Hover ? kOrange : look == Look::Active ? kTeal : kBlue;
    QLinearGradient g(disc.topLeft(), disc.bottomLeft());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base);
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(g);
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QPointF c = disc.center();
    switch (glyph) {
    case Glyph::Play: {
        QPainterPath tri;
        // The triangle reaches 4 px to the left and 7 px to the right, which puts its centre of
        // mass near the middle of the disc.
        tri.moveTo(c.x() - 4, c.y() - 7);
        tri.lineTo(c.x() + 7, c.y());
        tri.lineTo(c.x() - 4, c.y() + 7);
        tri.closeSubpath();
        p.drawPath(tri);
        break;
    }
    case Glyph::Pause:
        p.drawRect(QRectF(c.x() - 6, c.y() - 7, 4, 14));
        p.drawRect(QRectF(c.x() + 2, c.y() - 7, 4, 14));
        break;
    case Glyph::FullScreen: {
        // This glyph is made of lines, so it needs a pen and no brush, the reverse of the filled
        // ones.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
        const qreal r = 7;
        const qreal k = 4;
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                // sx and sy pick one of four corners, and subtracting along the same sign points
                // each 4 px leg back towards the centre. At the top left, where both are -1, the
                // legs run right and down.
                const QPointF corner(c.x() + sx * r, c.y() + sy * r);
                p.drawLine(corner, corner - QPointF(sx * k, 0));
                p.drawLine(corner, corner - QPointF(0, sy * k));
            }
        }
        break;
    }
    case Glyph::Stop:
        p.drawRect(QRectF(c.x() - 6, c.y() - 6, 12, 12));
        break;
    }
    return img;
}

// The picture holds only the card and its triangle, no caption. Pressed is amber, otherwise the
// card is blue.
QImage listItem(bool pressed)
{
    QImage img(169, 33, QImage::Format_RGB32);
    img.fill(QColor(0xfb, 0xfd, 0xff));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(img.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    if (pressed) {
        g.setColorAt(0, QColor(0xff, 0xd8, 0x70));
        g.setColorAt(1, QColor(0xf0, 0xa0, 0x30));
    } else {
        g.setColorAt(0, QColor(0x6a, 0xa8, 0xe8));
        g.setColorAt(1, QColor(0x3b, 0x7c, 0xc8));
    }
    p.setPen(QPen(pressed ? QColor(0xb0, 0x70, 0x10) : kBlue.darker(130), 1));
    p.setBrush(g);
    p.drawPath(rounded(card, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    QPainterPath tri;
    tri.moveTo(8, 11);
    tri.lineTo(15, 16.5);
    tri.lineTo(8, 22);
    tri.closeSubpath();
    p.drawPath(tri);
    return img;
}

// Kind 0 is the closed book, 1 the open book and 2 a chapter; any other value also gives the
// closed book. RGB32 cannot be transparent, so the icon stands on white.
QImage treeIcon(int kind)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 2) {  // a chapter: a small film frame
        p.setPen(QPen(kBlue, 1));
        p.setBrush(kSky);
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath tri;
        tri.moveTo(6, 5.5);
        tri.lineTo(10.5, 8);
        tri.lineTo(6, 10.5);
        tri.closeSubpath();
        p.drawPath(tri);
        return img;
    }
    // The series: a closed or an open book.
    p.setPen(QPen(kNavy, 1));
    p.setBrush(kind == 1 ? kOrange : kBlue);
    if (kind == 1) {
        QPainterPath open;
        open.moveTo(1, 4);
        open.lineTo(8, 5.5);
        open.lineTo(15, 4);
        open.lineTo(15, 13);
        open.lineTo(8, 14.5);
        open.lineTo(1, 13);
        open.closeSubpath();
        p.drawPath(open);
        p.drawLine(QPointF(8, 5.5), QPointF(8, 14.5));
    } else {
        p.drawRoundedRect(QRectF(3.5, 1.5, 10, 13), 1.5, 1.5);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(6, 5), QPointF(11, 5));
    }
    return img;
}

QImage strip()
{
    QImage img(460, 49, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 49);
    g.setColorAt(0, kNavy);
    g.setColorAt(1, QColor(0x06, 0x1a, 0x33));
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, 0, 460, 2), kOrange);
    p.setPen(QColor(255, 255, 255, 170));
    p.setFont(skinFont(11));
    p.drawText(QRect(12, 30, 436, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Kavrin 视频播放"));
    return img;
}

// A UTF-16 literal does not depend on the compiler's narrow character set, which matters for the
// Chinese file names.
QString img(const char16_t* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf16(name);
}

void lectureWindow(const QString& dir)
{
    QImage bg =
        face({800, 601}, QStringLiteral("Kavrin 视频串讲"), QStringLiteral("C语言程序设计 · 逐章串讲考点"));
    {
        // The block ends the painter before put() reads the image.
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        // The panel ends at x 210.5 and the frame starts at 212, so widening one means moving the
        // other.
        panel(p, QRectF(14.5, 84.5, 196, 474));
        screenFrame(p, QRectF(212, 84, 553, 473));
        p.setPen(kMuted);
        p.setFont(skinFont(12));
        p.drawText(QRect(216, 560, 545, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("点击左侧章节观看讲解"));
    }
    put(dir, img(u"串讲背景.gif"), bg);
    const QColor music = kTeal;
    const struct {
        const char16_t* stem;
        const char16_t* text;
        int width;
    } buttons[] = {{u"视频串讲停止音乐", u"❚❚ 暂停音乐", 116},
                   {u"视频串讲播放音乐", u"▶ 播放音乐", 116},
                   {u"视频串讲其他音乐", u"♪ 选择音乐", 145}};
    for (const auto& b : buttons) {
        const QString stem = img(b.stem);
        const QString text = QString::fromUtf16(b.text);
        // In these names 1-2 is the normal face and 2-2 the pressed one. The width comes from the
        // table, the height is 36 for all.
        put(dir, stem + QStringLiteral("1-2.bmp"), pillButton({b.width, 36}, text, Look::Normal, music));
        put(dir, stem + QStringLiteral("2-2.bmp"), pillButton({b.width, 36}, text, Look::Active, music));
    }
    put(dir, QStringLiteral("res\\img\\spcj_close.bmp"), treeIcon(0));
    put(dir, QStringLiteral("res\\img\\spcj_open.bmp"), treeIcon(1));
    put(dir, QStringLiteral("res\\img\\spcj_file.bmp"), treeIcon(2));
}

// The guide-video faces: the subject's pitfalls or the software's parts on the left.
QImage guideFace(const QString& title, const QString& heading, const QStringList& points)
{
    QImage bg = face({801, 601}, QStringLiteral("Kavrin ") + title, QStringLiteral("点击播放按钮观看视频"));
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(14.5, 84.5, 276, 474));
    // The text box lies inside the panel, which ends at y 558.5. Five points of two lines each
    // would end at 144 + 5 * 58 = 434, which leaves room for longer ones.
    bullets(p, QRectF(30, 100, 246, 440), heading, points);
    screenFrame(p, QRectF(298, 112, 469, 448));
    p.setPen(kMuted);
    p.setFont(skinFont(12));
    p.drawText(QRect(446, 86, 316, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("播放 / 全屏 / 停止"));
    return bg;
}

void guideWindow(const QString& dir)
{
    const QStringList cPoints{QStringLiteral("程序必须保存在考生文件夹中，不要另存到别处，也不要改文件名。"),
                              QStringLiteral("改错题只改标记行下面的一行，不要删除 found 标记。"),
                              QStringLiteral("填空题把横线连同数字一起换成答案，不要增删程序的行。"),
                              QStringLiteral("设计题只在 fun 函数的花括号中写代码，不要改动 main 函数。"),
                              QStringLiteral("交卷前编译、运行一遍，确认程序能正确输出。")};
    put(dir, img(u"c机考误区.bmp"),
        guideFace(QStringLiteral("机考误区"), QStringLiteral("C语言上机考试常见误区"), cPoints));
    const struct {
        // The names count exactly, with case and extension. The first two rows differ only in the
        // case of one letter, vC for C++ and vc for Java, so they stay two pictures only on a file
        // system that tells case apart.
        const char16_t* name;
        const char16_t* subject;
    } subjects[] = {{u"vC机考误区.gif", u"C++"},
                    {u"vc机考误区.gif", u"Java"},
                    {u"vb机考误区.bmp", u"Visual Basic"},
                    {u"vf机考误区.gif", u"Visual FoxPro"}};
    for (const auto& s : subjects) {
        const QString subject = QString::fromUtf16(s.subject);
        put(dir, img(s.name),
            guideFace(QStringLiteral("机考误区"), subject + QStringLiteral(" 上机考试常见误区"),
                      {QStringLiteral("文件保存在考生文件夹中，不要改名。"),
                       QStringLiteral("只在题目要求的位置修改，不动其余部分。"),
                       QStringLiteral("交卷前保存全部文件并关闭开发环境。")}));
    }
    put(dir, img(u"VF软件说明.gif"),
        guideFace(QStringLiteral("软件说明"), QStringLiteral("本软件的各个模块"),
                  {QStringLiteral("综合训练：分三级逐套练习上机题，自动评分。"),
                   QStringLiteral("模拟考试：按正式考试的流程登录、答题、交卷。"),
                   QStringLiteral("笔试练习：强化训练、历年真题与错题库。"),
                   QStringLiteral("学习笔记：为每道上机题记下自己的笔记。"),
                   QStringLiteral("视频专区：串讲、误区、软件说明和操作演示。")}));
    const struct {
        const char* name;
        Glyph normal;
        // Differs from the normal glyph only for play, which shows pause while active.
        Glyph active;
        int width;
    } kinds[] = {{"play", Glyph::Play, Glyph::Pause, 36},
                 {"back", Glyph::FullScreen, Glyph::FullScreen, 35},
                 {"stop", Glyph::Stop, Glyph::Stop, 34}};
    for (const auto& k : kinds) {
        // Suffix 1 is the normal face, 2 the active and 3 the hover one, as in res\play1.bmp to
        // res\play3.bmp. The set named back carries the full-screen glyph.
        const QString stem = QStringLiteral("res\\") + QLatin1String(k.name);
        put(dir, stem + QStringLiteral("1.bmp"), playerButton({k.width, 36}, k.normal, Look::Normal));
        put(dir, stem + QStringLiteral("2.bmp"), playerButton({k.width, 36}, k.active, Look::Active));
        put(dir, stem + QStringLiteral("3.bmp"), playerButton({k.width, 36}, k.normal, Look::Hover));
    }
    put(dir, QStringLiteral("res\\img\\PB_Pic.bmp"), strip());
}

void demoWindow(const QString& dir)
{
    // The window faces differ by a few pixels, here 802 x 600 against 800 x 601 for the lectures,
    // so they cannot share one size constant.
    QImage bg = face({802, 600}, QStringLiteral("Kavrin 基础操作速成"),
                     QStringLiteral("Visual C++ 6.0 集成环境的基本操作"));
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        panel(p, QRectF(28.5, 98.5, 222, 486));
        screenFrame(p, QRectF(298, 114, 461, 444));
        p.setPen(kMuted);
        p.setFont(skinFont(12));
        p.drawText(QRect(446, 86, 312, 22), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("点击左侧演示项目播放"));
    }
    put(dir, img(u"视频解析.gif"), bg);
    // Vi1 is the normal item and Vi3 the pressed one. Both are 169 px wide and fit within the 222
    // px panel drawn above.
    put(dir, QStringLiteral("res\\Video\\Vi1.bmp"), listItem(false));
    put(dir, QStringLiteral("res\\Video\\Vi3.bmp"), listItem(true));
}

void readerWindow(const QString& dir)
{
    // The notes browser shows this face too, with its buttons over the subtitle band: only the
    // caption both windows share, and no subtitle to break up between the buttons.
    QImage bg = face({803, 604}, QStringLiteral("Kavrin模拟软件"), QString());
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        panel(p, QRectF(22.5, 98.5, 216, 486));
        p.setPen(QPen(kLine, 1));
        p.setBrush(Qt::white);
        p.drawPath(rounded(QRectF(264.5, 86.5, 526, 496), 6));
    }
    put(dir, img(u"xuexibijibei.gif"), bg);
}

}  // namespace

// Needs a QGuiApplication, since these pictures draw their text without the check the movies make.
// The four calls share no state and write different names, so their order does not matter.
void drawMediaPictures(const QString& tarvoDir)
{
    lectureWindow(tarvoDir);
    guideWindow(tarvoDir);
    demoWindow(tarvoDir);
    readerWindow(tarvoDir);
}

}  // namespace sample
