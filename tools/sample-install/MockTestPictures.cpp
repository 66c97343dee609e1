// Skin pictures of the mock test's entry window, login and notice: the
// backgrounds and every button face, by exact name and size.
#include "SampleInstall.h"
#include "SkinImages.h"
#include "onmachine/LoginTestForm.h"
#include "onmachine/StartTest.h"
#include "onmachine/TestNotice.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace sample {

namespace {

const QColor kNavy(0x0b, 0x2a, 0x5c);
const QColor kBlue(0x1c, 0x4f, 0xa3);
// Used for the foot band of a window and for the corners around a button's rounded body. Button
// pictures carry no transparency, so the two have to stay alike or the corners show as a box on
// the band.
const QColor kBand(0x3d, 0x64, 0xb4);
const QColor kPaper(0xf4, 0xf7, 0xfb);
const QColor kLine(0xb9, 0xc9, 0xe2);
const QColor kGold(0xf5, 0xc4, 0x3a);

// Lit brightens the gradient and adds a gold ring. Pressed darkens it, drops the gloss and moves
// the disc and caption one pixel right and down.
enum class Face { Normal, Lit, Pressed };

// A rounded exam-system button with an icon disc on its left.
QImage button(QSize size, const QString& text, Face face, QColor base, QChar icon)
{
    const int w = size.width();
    const int h = size.height();
    QImage img(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the rounded body leaves the corners uncovered, so
    // the whole image is filled first.
    img.fill(kBand);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base.lighter(150);
    QColor bottom = base;
    if (face == Face::Lit) {
        top = base.lighter(175);
        bottom = base.lighter(115);
    } else if (face == Face::Pressed) {
        top = base.darker(135);
        bottom = base.darker(105);
    }
    // The inset leaves room for the outline, whose pen is centred on the path and would otherwise
    // be cut at the image edge.
    const QRectF body(1.5, 1.5, w - 3, h - 3);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(base.darker(170), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(body, h / 4.0, h / 4.0);
    if (face != Face::Pressed) {
        // The gloss of the upper half.
        QLinearGradient gloss(0, 2, 0, h / 2.0);
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(1, QColor(255, 255, 255, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRoundedRect(QRectF(4, 3, w - 8, h / 2.0 - 2), h / 5.0, h / 5.0);
    }
    if (face == Face::Lit) {
        p.setPen(QPen(kGold, 2));
        p.setBrush(Qt::NoBrush);
        // The ring sits 3 pixels in from the edge, inside the dark outline rather than over it.
        p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), h / 4.0, h / 4.0);
    }
    const int shift = face == Face::Pressed ? 1 : 0;
    // Everything on the left scales with the height. At h = 59 the disc is 32 pixels wide and
    // starts at x = 16.52, so the caption begins at int(48.52) + 6 = 54.
    const int disc = h * 11 / 20;
    const QRectF discRect(h * 0.28 + shift, (h - disc) / 2.0 + shift, disc, disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(discRect);
    p.setPen(base.darker(130));
    p.setFont(skinFont(disc * 2 / 3, true));
    p.drawText(discRect, Qt::AlignCenter, QString(icon));
    p.setPen(Qt::white);
    // The caption keeps clear of the rounded right end, not just of the edge.
    const int textLeft = int(discRect.right()) + 6;
    const int room = w - textLeft - (h / 4 + 8);
    // The caption starts at 45 percent of the height, at most 24, and shrinks until it fits. For a
    // 147 by 59 button the room is 147 - 54 - 22 = 71, so four characters as wide as the font size
    // drop from 24 to 17 (68 wide). The loop stops at 10 even if the text is still too wide.
    int pixels = qMin(h * 9 / 20, 24);
    while (pixels > 10 && QFontMetrics(skinFont(pixels, true)).horizontalAdvance(text) > room)
        --pixels;
    p.setFont(skinFont(pixels, true));
    p.drawText(QRect(textLeft + shift, shift, room, h), Qt::AlignCenter, text);
    return img;
}

// A window face: deep-blue frame and header, a paper panel in the middle and
// a lighter band at the foot for the buttons.
QImage windowFace(QSize size, const QString& title, const QString& subtitle, QRect panel, int bandTop)
{
    // Painted from back to front: background, glow, titles, panel, band, and the frame last so
    // that nothing covers it. The first gradient fills every pixel, so the image needs no separate
    // fill. Callers draw their own texts on the returned image, and must keep panel and bandTop in
    // step with them.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, kNavy);
    sky.setColorAt(0.55, kBlue);
    sky.setColorAt(1, kNavy);
    p.fillRect(img.rect(), sky);
    // Soft light behind the header.
    QRadialGradient glow(size.width() * 0.3, 0, size.width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    // The light has a radius of 60 percent of the width, far more than the header's height, so the
    // rectangle cuts it off after 80 rows.
    p.fillRect(QRect(0, 0, size.width(), 80), glow);

    // Emblem and titles.
    p.setPen(QPen(kGold, 2.5));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(QPointF(40, 34), 19, 19);
    p.setPen(kGold);
    p.setFont(skinFont(20, true));
    p.drawText(QRectF(21, 15, 38, 38), Qt::AlignCenter, QStringLiteral("K"));
    p.setPen(Qt::white);
    p.setFont(skinFont(22, true));
    p.drawText(QRect(70, 12, size.width() - 90, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(0xc8, 0xd8, 0xf4));
    p.setFont(skinFont(12));
    p.drawText(QRect(71, 42, size.width() - 90, 20), Qt::AlignLeft | Qt::AlignVCenter, subtitle);

    // The paper panel where the dark texts stand.
    QPainterPath paper;
    paper.addRoundedRect(QRectF(panel), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow is the same path moved by 3 and 4 pixels. It has to come before the paper, which
    // then covers all but its right and lower rim.
    p.drawPath(paper.translated(3, 4));
    p.setBrush(kPaper);
    p.setPen(QPen(kLine, 1.5));
    p.drawPath(paper);

    // The foot band.
    QLinearGradient band(0, bandTop, 0, size.height());
    band.setColorAt(0, kBand.lighter(115));
    band.setColorAt(1, kBand);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, bandTop, size.width(), size.height() - bandTop), band);
    p.setPen(QPen(kGold, 2));
    p.drawLine(0, bandTop, size.width(), bandTop);

    // Frame.
    p.setPen(QPen(QColor(0x06, 0x18, 0x38), 3));
    p.setBrush(Qt::NoBrush);
    // A pen 3 wide, centred 1.5 in from the edge, covers exactly the outer 3 pixels on each side.
    p.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    return img;
}

void entryWindow(const PictureWriter& w)
{
    // Comes to 633 by 454 pixels. The panel then spans y 92 to 312 and the band starts at 330,
    // which leaves a strip of 18 rows between them.
    const QSize size(9495 / 15, 6810 / 15);
    QImage bg = windowFace(size, QStringLiteral("Kavrin 上机模拟考试系统"), QStringLiteral("二级 C 语言程序设计 · 模拟考试环境"),
                           QRect(36, 92, size.width() - 72, 220), 330);
    {
        // The inner block ends the painter before the image is handed to the writer; an image
        // should not be passed on while a painter is still active on it.
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x1c, 0x2c, 0x48));
        p.setFont(skinFont(26, true));
        p.drawText(QRect(36, 112, size.width() - 72, 44), Qt::AlignCenter, QStringLiteral("欢迎参加上机模拟考试"));
        p.setPen(QPen(kLine, 1));
        p.drawLine(90, 166, size.width() - 90, 166);
        p.setPen(QColor(0x33, 0x44, 0x5c));
        p.setFont(skinFont(15));
        const QString lines = QStringLiteral("考试时间 90 分钟，共三道题：程序填空、程序改错、程序设计。\n"
                                             "请单击“考生登录”，输入准考证号后开始考试；\n"
                                             "单击“退出系统”返回软件主界面。");
        p.drawText(QRect(60, 178, size.width() - 120, 110), Qt::AlignCenter, lines);
    }
    w.put(onmachine::StartTest::backgroundPicture(), bg);

    // The two buttons differ slightly in width, 147 against 150 pixels, both 59 high, so each
    // needs its own size.
    const QSize login(2205 / 15, 885 / 15);
    const QSize exit(2250 / 15, 885 / 15);
    const QColor green(0x1f, 0x8a, 0x4c);
    const QColor red(0xb0, 0x35, 0x2b);
    // In this window suffix 1 is the normal face, 2 the lit one and 3 the pressed one. The login
    // window numbers its files differently.
    w.put(QStringLiteral("res\\KSDR1_1.bmp"), button(login, QStringLiteral("考生登录"), Face::Normal, green, u'→'));
    w.put(QStringLiteral("res\\KSDR1_2.bmp"), button(login, QStringLiteral("考生登录"), Face::Lit, green, u'→'));
    w.put(QStringLiteral("res\\KSDR1_3.bmp"), button(login, QStringLiteral("考生登录"), Face::Pressed, green, u'→'));
    w.put(QStringLiteral("res\\TCXT1_1.bmp"), button(exit, QStringLiteral("退出系统"), Face::Normal, red, u'×'));
    w.put(QStringLiteral("res\\TCXT1_3.bmp"), button(exit, QStringLiteral("退出系统"), Face::Pressed, red, u'×'));
}

void loginWindow(const PictureWriter& w)
{
    const QSize size(9615 / 15, 6810 / 15);
    QImage bg = windowFace(size, QStringLiteral("考生登录"), QStringLiteral("请核对准考证号、姓名和身份证号"),
                           QRect(90, 98, size.width() - 180, 200), 340);
    {
        // Guide lines under the three rows.
        QPainter p(&bg);
        // The lines are 56 pixels apart and run from x = 112 to 529, which keeps them 22 pixels
        // inside the panel's sides at 90 and 551.
        p.setPen(QPen(kLine, 1, Qt::DashLine));
        for (int y : {158, 214, 270})
            p.drawLine(112, y, size.width() - 112, y);
    }
    w.put(onmachine::LoginTestForm::backgroundPicture(), bg);

    // The sizes are 139 by 56 and 140 by 56.
    const QSize main(2085 / 15, 840 / 15);
    const QSize side(2100 / 15, 840 / 15);
    const QColor green(0x1f, 0x8a, 0x4c);
    const QColor orange(0xc2, 0x6a, 0x12);
    const QColor red(0xb0, 0x35, 0x2b);
    const QColor blue(0x22, 0x5e, 0xc0);
    // Each row yields two pictures that differ only in the face. Both file names are spelled out
    // because the pressed suffix is not uniform: it is 3 for ksks1 and 2 for the other four.
    const struct {
        const char* normal;
        const char* pressed;
        QSize size;
        const char* text;
        QColor base;
        char16_t icon;
    } faces[] = {
        {"res\\KHYZ1_1.bmp", "res\\KHYZ1_2.bmp", main, "考号验证", blue, u'✓'},
        {"res\\ksks1_1.bmp", "res\\ksks1_3.bmp", main, "开始考试", green, u'▶'},
        {"res\\MMYZ1_1.bmp", "res\\MMYZ1_2.bmp", main, "密码验证", orange, u'✓'},
        {"res\\TCDR1_1.bmp", "res\\TCDR1_2.bmp", side, "退出登录", red, u'×'},
        {"res\\CSKH1_1.bmp", "res\\CSKH1_2.bmp", side, "重输考号", blue, u'↺'},
    };
    for (const auto& f : faces) {
        // The captions are narrow literals decoded as UTF-8, so the compiler's execution character
        // set has to be UTF-8 or they come out garbled.
        const QString text = QString::fromUtf8(f.text);
        w.put(QString::fromUtf8(f.normal), button(f.size, text, Face::Normal, f.base, QChar(f.icon)));
        w.put(QString::fromUtf8(f.pressed), button(f.size, text, Face::Pressed, f.base, QChar(f.icon)));
    }
}

void noticeWindow(const PictureWriter& w)
{
    // Comes to 641 by 453, one row less than the login window. The panel ends at y = 310 and the
    // band starts at 314, so the panel's shadow, 4 rows lower, just reaches the band.
    const QSize size(9615 / 15, 6795 / 15);
    QImage bg = windowFace(size, QStringLiteral("Kavrin 上机模拟考试系统"), QStringLiteral("考试须知 · 请仔细阅读后开始考试"),
                           QRect(40, 84, size.width() - 80, 226), 314);
    {
        QPainter p(&bg);
        p.setPen(QPen(kLine, 1));
        // The rule divides the panel into an upper part of 92 rows and a lower part of 134.
        p.drawLine(56, 176, size.width() - 56, 176);
    }
    w.put(onmachine::TestNotice::backgroundPicture(), bg);
    // At 268 by 60 the caption has 190 pixels of room, so its four characters keep the full 24
    // pixel size.
    const QSize start(4020 / 15, 900 / 15);
    const QColor green(0x1f, 0x8a, 0x4c);
    w.put(QStringLiteral("res\\JSKS1_1.bmp"), button(start, QStringLiteral("开始考试"), Face::Normal, green, u'▶'));
    w.put(QStringLiteral("res\\JSKS1_3.bmp"), button(start, QStringLiteral("开始考试"), Face::Pressed, green, u'▶'));
}

void installMockTestPictures(const InstallContext& ctx)
{
    // Has to come before any drawing, since painting text and measuring captions need Qt's font
    // system.
    requireGuiApplication();
    const PictureWriter w(ctx.tarvoDir);
    entryWindow(w);
    loginWindow(w);
    noticeWindow(w);
}

}  // namespace

InstallStep mockTestPicturesStep()
{
    return {"mock test pictures", &installMockTestPictures};
}

}  // namespace sample
