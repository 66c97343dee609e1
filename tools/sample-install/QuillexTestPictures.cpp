// Skin pictures of Quillex's on-machine test under Image\: the entry, login
// and notice pages, the written-paper dialog, the timer bar and its icon, the
// test window and the analysis window, with every button face, by exact name
// and size.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QDir>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace sample {

namespace {

// These colours are this step's own and differ slightly from those of the same name in
// QuillexSkin.h: kNavy is 0d2b5e here and 0b2a5c there. A change to one set does not reach the
// other.
const QColor kNavy(0x0d, 0x2b, 0x5e);
const QColor kBlue(0x1e, 0x56, 0xa8);
const QColor kSky(0x4a, 0x7f, 0xc9);
const QColor kPaper(0xf5, 0xf8, 0xfc);
const QColor kLine(0xb7, 0xc8, 0xe3);
const QColor kGold(0xf3, 0xc2, 0x3c);
const QColor kGreen(0x23, 0x8a, 0x4e);
const QColor kRed(0xb8, 0x3a, 0x2e);
const QColor kGrey(0x6b, 0x77, 0x8c);

enum class Face { Normal, Hover, Pressed };

// The band the page buttons stand on.
const QColor kFoot(0x16, 0x41, 0x85);

// A rounded button face; `behind` is the colour around its rounded corners.
QImage button(QSize size, const QString& text, Face face, const QColor& base, const QColor& behind)
{
    const int w = size.width();
    const int h = size.height();
    QImage img(size, QImage::Format_RGB32);
    // RGB32 carries no transparency, so the corners outside the rounded body must already show the
    // colour the button will stand on.
    img.fill(behind);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base.lighter(145);
    QColor bottom = base;
    if (face == Face::Hover) {
        top = base.lighter(175);
        bottom = base.lighter(120);
    } else if (face == Face::Pressed) {
        top = base.darker(130);
        bottom = base.darker(105);
    }
    // A quarter of the height, at most 8: a 20-pixel button gets 5, a 42-pixel one 8.
    const double radius = qMin(h / 4.0, 8.0);
    const QRectF body(1.5, 1.5, w - 3, h - 3);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(base.darker(165), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);
    // The gloss lies on the upper half and fades downwards from alpha 100 to 8. The pressed face
    // goes without it.
    if (face != Face::Pressed) {
        QLinearGradient gloss(0, 2, 0, h / 2.0);
        gloss.setColorAt(0, QColor(255, 255, 255, 100));
        gloss.setColorAt(1, QColor(255, 255, 255, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRoundedRect(QRectF(3.5, 3, w - 7, h / 2.0 - 2), radius * 0.8, radius * 0.8);
    }
    // The ring sits 1.2 pixels inside the body's outline, so both stay visible. It needs an empty
    // brush, or the gloss still set on the painter would fill it.
    if (face == Face::Hover) {
        p.setPen(QPen(kGold, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(1.2, 1.2, -1.2, -1.2), radius, radius);
    }
    const int shift = face == Face::Pressed ? 1 : 0;
    // The text starts at 11/20 of the height in whole numbers, at most 22: height 20 gives 11,
    // height 38 gives 20, height 42 gives 23 and so 22. The loop then takes off a pixel at a time
    // until the text fits with 10 pixels to spare, but stops at 9 even if it is still too wide.
    int pixels = qMin(h * 11 / 20, 22);
    while (pixels > 9 && QFontMetrics(skinFont(pixels, true)).horizontalAdvance(text) > w - 10)
        --pixels;
    p.setPen(Qt::white);
    p.setFont(skinFont(pixels, true));
    p.drawText(QRect(shift, shift, w, h), Qt::AlignCenter, text);
    return img;
}

void writeFaces(const QDir& dir, const QString& stem, QSize size, const QString& text, const QColor& base,
                const QColor& behind, int faces)
{
    // The list sets both the order and the limit: `faces` may be at most 3. With 2, Normal and
    // Hover become files 1 and 2, as in TestOperForm_1F_1.jpg and TestOperForm_1F_2.jpg, and no
    // pressed face is written.
    const Face list[] = {Face::Normal, Face::Hover, Face::Pressed};
    for (int f = 0; f < faces; ++f)
        writePicture(button(size, text, list[f], base, behind),
                     dir.filePath(stem + QString::number(f + 1) + QStringLiteral(".jpg")));
}

// The deep-blue page of the official look: a header with the exam's emblem,
// a paper panel and a foot band for the buttons.
QImage page(QSize size, const QString& title, const QString& subtitle, QRect panel, int footTop)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, kNavy);
    sky.setColorAt(0.5, kBlue);
    sky.setColorAt(1, kNavy);
    p.fillRect(img.rect(), sky);
    // For the 639-pixel pages the centre lies near x = 479 and the radius is about 351. The fill
    // below limits the glow to the top 110 rows, behind the title.
    QRadialGradient glow(size.width() * 0.75, 10, size.width() * 0.55);
    glow.setColorAt(0, QColor(255, 255, 255, 55));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, size.width(), 110), glow);
    p.setPen(QColor(255, 255, 255, 30));
    // Six rings, radii 60 to 260, around a point near the top right corner. The panel and the foot
    // band are opaque and painted later, so they cover the parts that reach into them.
    for (int r = 60; r <= 260; r += 40)
        p.drawEllipse(QPoint(size.width() - 40, 20), r, r);

    // An empty title leaves out the emblem and the subtitle too. The disc of radius 20 around (40,
    // 38) fills the square from (20, 18) to (60, 58), the same one the letter is centred in, so
    // move both together.
    if (!title.isEmpty()) {
        p.setPen(QPen(kGold, 2.5));
        p.setBrush(QColor(255, 255, 255, 25));
        p.drawEllipse(QPointF(40, 38), 20, 20);
        p.setPen(kGold);
        p.setFont(skinFont(21, true));
        p.drawText(QRectF(20, 18, 40, 40), Qt::AlignCenter, QStringLiteral("K"));
        p.setPen(Qt::white);
        p.setFont(skinFont(24, true));
        p.drawText(QRect(72, 14, size.width() - 90, 32), Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setPen(QColor(0xcf, 0xdd, 0xf5));
        p.setFont(skinFont(14));
        p.drawText(QRect(74, 46, size.width() - 90, 22), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    }

    if (!panel.isEmpty()) {
        p.setPen(QPen(kLine, 1));
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    p.fillRect(QRect(0, footTop, size.width(), size.height() - footTop), kFoot);
    p.fillRect(QRect(0, footTop, size.width(), 2), kGold);
    return img;
}

QImage entryPage()
{
    // The panel ends at row 352 (96 + 256), which leaves 14 rows of sky above the foot band at
    // 366. The painter inside page is gone once it returns, so a second one may draw on the
    // picture.
    QImage img = page({639, 454}, QStringLiteral("Kavrin 上机考试系统"),
                      QStringLiteral("模拟考试环境 · 练习用"), {40, 96, 559, 256}, 366);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kNavy);
    p.setFont(skinFont(26, true));
    p.drawText(QRect(40, 118, 559, 44), Qt::AlignCenter, QStringLiteral("欢迎参加上机考试"));
    p.setPen(kLine);
    p.drawLine(100, 172, 539, 172);
    p.setPen(QColor(0x33, 0x3d, 0x4f));
    p.setFont(skinFont(15));
    const QString lines[] = {
        QStringLiteral("1. 请单击“开始登录”，输入准考证号进行身份验证。"),
        QStringLiteral("2. 阅读考试须知后开始考试，考试时间由屏幕上方的计时条显示。"),
        QStringLiteral("3. 所有答题文件都保存在考生文件夹中，交卷后系统自动评分。"),
    };
    // The lines stand at 190, 224 and 258, and the last ends at 286. The note below begins at 318,
    // so a fourth line at the same step (292 to 320) would run into it.
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(72, 190 + i * 34, 500, 28), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    p.setPen(kGrey);
    p.setFont(skinFont(12));
    p.drawText(QRect(40, 318, 559, 24), Qt::AlignCenter,
               QStringLiteral("本系统为模拟练习环境，与真实考试界面相仿"));
    return img;
}

QImage loginPage()
{
    QImage img = page({639, 454}, QStringLiteral("考生登录"),
                      QStringLiteral("请核对准考证号、姓名和身份证号"), {64, 100, 511, 226}, 352);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        const char16_t* caption;
        QRect field;
        bool white;
    } rows[] = {
        {u"准考证号", {304, 136, 241, 33}, true},
        {u"考生姓名", {304, 208, 249, 33}, false},
        {u"身份证号", {304, 272, 249, 33}, false},
    };
    for (const auto& r : rows) {
        p.setPen(kNavy);
        p.setFont(skinFont(19, true));
        p.drawText(QRect(150, r.field.y(), 140, r.field.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf16(r.caption));
        p.setPen(QPen(kLine, 1));
        p.setBrush(r.white ? QColor(Qt::white) : QColor(0xe9, 0xef, 0xf8));
        // Grows the field by 3.5 on each side, so the first box starts at (300.5, 132.5) and
        // measures 248 x 40. The field area stays clear of the frame, and the half pixel keeps the
        // line sharp.
        p.drawRoundedRect(QRectF(r.field).adjusted(-3.5, -3.5, 3.5, 3.5), 4, 4);
    }
    return img;
}

QImage noticePage()
{
    // One row shorter than the entry and login pages, 453 against 454, and built without page: the
    // titles are not painted here, just the band behind them.
    QImage img = verticalGradient({639, 453}, kNavy, kBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The header band behind the white titles.
    QLinearGradient band(0, 0, 639, 0);
    band.setColorAt(0, kBlue);
    band.setColorAt(1, kSky);
    p.fillRect(QRect(0, 14, 639, 50), band);
    p.fillRect(QRect(0, 62, 639, 2), kGold);
    // The paper of the notice.
    p.setPen(QPen(kLine, 1));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(48.5, 104.5, 542, 272), 8, 8);
    p.setPen(QPen(kLine, 1, Qt::DashLine));
    p.drawLine(64, 160, 575, 160);
    p.drawLine(64, 290, 575, 290);
    p.setPen(kGrey);
    p.setFont(skinFont(13));
    p.drawText(QRect(64, 300, 511, 68), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("注意：考生必须在自己的考生文件夹下进行考试，否则会影响考试成绩。"
                              "交卷前请关闭所有答题程序并保存文件。"));
    // The foot reaches the lower edge exactly (384 + 69 = 453); a change of the page height has to
    // be followed here.
    p.fillRect(QRect(0, 384, 639, 69), kFoot);
    p.fillRect(QRect(0, 384, 639, 2), kGold);
    return img;
}

QImage extractDialog()
{
    QImage img = verticalGradient({248, 100}, QColor(0xee, 0xf3, 0xfb), QColor(0xd6, 0xe2, 0xf4));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 248, 22), kBlue);
    p.setPen(Qt::white);
    p.setFont(skinFont(13, true));
    p.drawText(QRect(8, 0, 232, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("笔试题库训练"));
    p.setPen(kNavy);
    p.setFont(skinFont(13, true));
    p.drawText(QRect(6, 32, 88, 21), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("试卷套号："));
    return img;
}

QImage timerBar()
{
    QImage img = verticalGradient({563, 26}, QColor(0xfd, 0xfe, 0xff), QColor(0xd9, 0xe5, 0xf6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 1));
    p.drawRect(QRectF(0.5, 0.5, 562, 25));
    // The dividers part the bar into four fields; the clock and the hand-in field below are placed
    // by the last two, at 394 and 500.
    for (int x : {132, 394, 500})
        p.drawLine(x, 4, x, 22);
    // The hand-in field.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfb, 0xe7, 0xb0));
    p.drawRoundedRect(QRectF(504, 3, 55, 20), 4, 4);
    // The clock before the time.
    p.setPen(QPen(kBlue, 1.6));
    p.setBrush(Qt::NoBrush);
    // Centred on row 13, half the bar's height. With radius 5.5 the clock begins at 398.5, just
    // right of the divider at 394, and its hands show three o'clock.
    p.drawEllipse(QPointF(404, 13), 5.5, 5.5);
    p.drawLine(QPointF(404, 13), QPointF(404, 9.5));
    p.drawLine(QPointF(404, 13), QPointF(407, 13));
    return img;
}

QImage timerIcon()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(0xf4, 0xf8, 0xfd));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 5), 3.2, 3.2);
    p.drawRoundedRect(QRectF(2.5, 9, 11, 6), 3, 3);
    return img;
}

QImage testWindow()
{
    QImage img = verticalGradient({636, 392}, QColor(0xe6, 0xee, 0xf9), QColor(0xcf, 0xdc, 0xef));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The head with the folder field and the question buttons.
    QLinearGradient head(0, 0, 0, 64);
    head.setColorAt(0, QColor(0xfa, 0xfc, 0xff));
    head.setColorAt(1, QColor(0xdb, 0xe6, 0xf6));
    p.setPen(QPen(kLine, 1));
    p.setBrush(head);
    p.drawRoundedRect(QRectF(6.5, 6.5, 623, 56), 6, 6);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(26.5, 12.5, 198, 40), 4, 4);
    p.setPen(QPen(kBlue, 1));
    p.drawLine(250, 14, 250, 52);
    // The frame of the question box.
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::white);
    // Runs from row 67 to row 390 in a picture of 392 rows, which leaves one row below it; a
    // taller box needs a taller picture.
    p.drawRoundedRect(QRectF(12.5, 67.5, 609, 323), 5, 5);
    return img;
}

QImage analysisWindow()
{
    QImage img(459, 362, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(0xe3, 0xeb, 0xf7));
    QLinearGradient head(0, 0, 0, 32);
    head.setColorAt(0, kSky);
    head.setColorAt(1, kBlue);
    p.fillRect(QRect(0, 0, 459, 32), head);
    p.setPen(Qt::white);
    p.setFont(skinFont(15, true));
    p.drawText(QRect(12, 0, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("当前题解析"));
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::NoBrush);
    // Drawn last so that the page and head fills cannot cover the border; 458 x 361 from (0.5,
    // 0.5) puts it on the outermost pixels.
    p.drawRect(QRectF(0.5, 0.5, 458, 361));
    return img;
}

void installQuillexTestPictures(const InstallContext& ctx)
{
    const QDir dir(QDir(ctx.quillexDir).filePath(QStringLiteral("Image")));
    writePicture(entryPage(), dir.filePath(QStringLiteral("TestOperForm.jpg")));
    // The entry, login and notice buttons take kFoot as their corner colour because they stand on
    // the foot band, and they get two faces, normal and hover.
    writeFaces(dir, QStringLiteral("TestOperForm_1F_"), {119, 42}, QStringLiteral("开始登录"), kGreen, kFoot,
               2);
    writeFaces(dir, QStringLiteral("TestOperForm_2F_"), {120, 42}, QStringLiteral("退出系统"), kRed, kFoot,
               2);

    writePicture(loginPage(), dir.filePath(QStringLiteral("TestOperFormLogon.jpg")));
    writeFaces(dir, QStringLiteral("TestOperFormLogon_1F_"), {112, 38}, QStringLiteral("考号验证"), kGreen,
               kFoot, 2);
    writeFaces(dir, QStringLiteral("TestOperFormLogon_2F_"), {112, 38}, QStringLiteral("退出登录"), kRed,
               kFoot, 2);
    writeFaces(dir, QStringLiteral("StartSign"), {112, 38}, QStringLiteral("开始考试"), kGreen, kFoot, 2);
    writeFaces(dir, QStringLiteral("ReExamId"), {112, 38}, QStringLiteral("重新输入"), kSky.darker(120),
               kFoot, 2);

    writePicture(noticePage(), dir.filePath(QStringLiteral("TestOperFormNotice.jpg")));
    writeFaces(dir, QStringLiteral("TestOperFormNotice_1F_"), {284, 49}, QStringLiteral("开 始 考 试"),
               kGreen, kFoot, 2);

    writePicture(extractDialog(), dir.filePath(QStringLiteral("ExtractFrm.jpg")));
    // Lies seven eighths of the way between the two colours extractDialog gives its gradient (in
    // red 0xee, 0xd9, 0xd6, or 21 of 24), so the corners blend with the background there.
    const QColor dialogFoot(0xd9, 0xe4, 0xf5);
    writeFaces(dir, QStringLiteral("TQTHOK"), {52, 20}, QStringLiteral("确定"), kBlue, dialogFoot, 3);
    writeFaces(dir, QStringLiteral("TQTHNO"), {52, 20}, QStringLiteral("取消"), kGrey, dialogFoot, 3);

    writePicture(timerBar(), dir.filePath(QStringLiteral("TipForm.jpg")));
    writePicture(timerIcon(), dir.filePath(QStringLiteral("TipIcon.jpg")));
    writePicture(testWindow(), dir.filePath(QStringLiteral("SubjectForm.jpg")));
    writePicture(analysisWindow(), dir.filePath(QStringLiteral("FrmTxt.jpg")));
    // The evaluation window's step writes ChReturn1.jpg to ChReturn3.jpg into the same folder,
    // also at 52 x 20, so the size has to stay the same in both.
    writeFaces(dir, QStringLiteral("ChReturn"), {52, 20}, QStringLiteral("返回"), kGold.darker(135),
               kBlue.lighter(115), 3);
}

}  // namespace

InstallStep quillexTestPicturesStep()
{
    return {"Quillex on-machine test pictures", &installQuillexTestPictures};
}

}  // namespace sample
