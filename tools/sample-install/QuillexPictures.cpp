// Skin pictures of Quillex's start form under Image\: the background and the
// faces of its five picture buttons, by exact name and size.
#include "QuillexSkin.h"
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sample {

namespace {

using quillexskin::bannerGradient;
using quillexskin::kBannerHeight;
using quillexskin::kBlue;
using quillexskin::kGold;
using quillexskin::kNavy;

const QColor kColumn(0x17, 0x3d, 0x7a);
const QColor kPaper(0xf4, 0xf7, 0xfb);
const QColor kLine(0xb9, 0xc9, 0xe2);

enum class Face { Normal, Hover, Pressed };

// Paints in layers from back to front; later fills cover earlier ones, so the order of the blocks
// matters.
QImage background()
{
    QImage img = quillexskin::windowPage({600, 450}, QStringLiteral("VORN 模拟考试软件"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The band under the caption.
    QLinearGradient band(0, 40, 600, 112);
    // The gradient line runs from the band's top left to its bottom right corner, so the colour
    // changes along the diagonal.
    band.setColorAt(0, QColor(0x3d, 0x64, 0xb4));
    band.setColorAt(1, QColor(0x6a, 0x93, 0xd8));
    p.fillRect(QRect(0, 40, 600, 72), band);
    p.setPen(QColor(255, 255, 255, 40));
    p.setBrush(Qt::NoBrush);
    // Six rings, radii 40 to 160, around the middle of the band's height (40 + 72 / 2 = 76). The
    // larger ones reach below the band, where the white panel drawn later hides most of what
    // shows.
    for (int r = 40; r <= 160; r += 24)
        p.drawEllipse(QPoint(540, 76), r, r);
    p.setPen(Qt::white);
    p.setFont(skinFont(22, true));
    p.drawText(QRect(160, 46, 420, 36), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("上机考试模拟练习系统"));
    p.setFont(skinFont(13));
    p.setPen(QColor(0xe4, 0xec, 0xfa));
    p.drawText(QRect(160, 80, 420, 24), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("考点精讲  ·  笔试题库  ·  上机模拟"));

    // The launcher column.
    p.fillRect(QRect(0, 112, 140, 298), kColumn);
    p.setPen(QColor(0xc8, 0xd6, 0xee));
    p.setFont(skinFont(13, true));
    p.drawText(QRect(0, 116, 134, 24), Qt::AlignCenter, QStringLiteral("功能导航"));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(12, 140, 122, 140);

    // The description panel behind the transparent text box.
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::white);
    // The half-pixel origin puts the one-pixel outline on pixel centres, which keeps it sharp
    // under antialiasing. The lower edge falls in row 412, where the link strip's fill and rule
    // are painted next.
    p.drawRoundedRect(QRectF(152.5, 116.5, 432, 296), 6, 6);
    p.fillRect(QRect(153, 117, 4, 295), kBlue);

    // The link strip.
    p.fillRect(QRect(140, 412, 460, 38), kPaper);
    // Carries the column on from where its first fill ends (112 + 298 = 410) to the picture's
    // lower edge at 450.
    p.fillRect(QRect(0, 410, 140, 40), kColumn);
    p.setPen(QPen(kLine, 1));
    p.drawLine(140, 412, 600, 412);
    p.end();
    return img;
}

// A launcher of the left column: an icon disc and the launcher's name.
QImage launcher(const QString& text, QChar icon, Face face)
{
    const QSize size(134, 31);
    QImage img(size, QImage::Format_RGB32);
    // RGB32 has no transparency, so the area outside the rounded body takes the column's own
    // colour and the picture blends into the background.
    img.fill(kColumn);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = kBlue.lighter(135);
    QColor bottom = kBlue;
    if (face == Face::Hover) {
        top = kBlue.lighter(170);
        bottom = kBlue.lighter(125);
    } else if (face == Face::Pressed) {
        // Pressed puts the darker colour at the top, the reverse of the other two faces.
        top = kNavy;
        bottom = kBlue.darker(110);
    }
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(kNavy, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2.5, 1.5, size.width() - 5, size.height() - 3), 5, 5);
    if (face == Face::Hover)
        p.fillRect(QRect(3, 5, 4, size.height() - 10), kGold);
    // Pressed moves the icon and the name one pixel right and down while the body stays in place:
    // the disc goes from (12, 6) to (13, 7) and the picture keeps its size.
    const int shift = face == Face::Pressed ? 1 : 0;
    const QRectF disc(12 + shift, 6 + shift, 19, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(disc);
    p.setPen(kBlue.darker(120));
    p.setFont(skinFont(12, true));
    p.drawText(disc, Qt::AlignCenter, QString(icon));
    p.setPen(face == Face::Hover ? kGold.lighter(130) : QColor(Qt::white));
    p.setFont(skinFont(14, true));
    p.drawText(QRect(38 + shift, shift, size.width() - 42, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               text);
    p.end();
    return img;
}

// The minimise and close buttons on the caption band at (540, 4) and (570, 4).
QImage captionButton(bool close, Face face)
{
    QImage img(21, 21, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The button stands four rows below the band's top, so offset 4 gives its row 0 the colour of
    // the band's row 4. This opaque fill comes first because most faces painted over it are partly
    // transparent.
    p.fillRect(img.rect(), bannerGradient(4));
    QColor fill(255, 255, 255, 30);
    if (face == Face::Hover)
        fill = close ? QColor(0xd9, 0x3b, 0x3b) : QColor(255, 255, 255, 90);
    else if (face == Face::Pressed)
        fill = close ? QColor(0xa8, 0x22, 0x22) : QColor(0, 0, 0, 70);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 20, 20), 4, 4);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // Moves the sign by less than a pixel for the pressed face: the cross then starts at 7.3
    // instead of 6.5.
    const double d = face == Face::Pressed ? 0.8 : 0;
    if (close) {
        p.drawLine(QPointF(6.5 + d, 6.5 + d), QPointF(14.5 + d, 14.5 + d));
        p.drawLine(QPointF(14.5 + d, 6.5 + d), QPointF(6.5 + d, 14.5 + d));
    } else {
        p.drawLine(QPointF(6 + d, 14 + d), QPointF(15 + d, 14 + d));
    }
    p.end();
    return img;
}

void installQuillexPictures(const InstallContext& ctx)
{
    const QDir dir(QDir(ctx.quillexDir).filePath(QStringLiteral("Image")));
    writePicture(background(), dir.filePath(QStringLiteral("MainForm.jpg")));
    const struct {
        const char* stem;
        const char16_t* text;
        char16_t icon;
    } launchers[] = {
        {"MainForm_Video", u"考点精讲课堂", u'讲'},
        {"WrittenTra", u"笔试题库训练", u'笔'},
        {"PlanSimula", u"上机考试模拟", u'机'},
    };
    const Face faces[] = {Face::Normal, Face::Hover, Face::Pressed};
    // The digit in the file name follows the order of `faces`: 1 normal, 2 hover, 3 pressed, so
    // WrittenTra2.jpg is the hover face. Reordering the array would swap the pictures.
    for (int f = 0; f < 3; ++f) {
        const QString digit = QString::number(f + 1) + QStringLiteral(".jpg");
        for (const auto& l : launchers)
            writePicture(launcher(QString::fromUtf16(l.text), QChar(l.icon), faces[f]),
                         dir.filePath(QString::fromLatin1(l.stem) + digit));
        writePicture(captionButton(false, faces[f]), dir.filePath(QStringLiteral("MainMin") + digit));
        // MainMax carries the close cross, since true is passed here.
        writePicture(captionButton(true, faces[f]), dir.filePath(QStringLiteral("MainMax") + digit));
    }
}

}  // namespace

InstallStep quillexPicturesStep()
{
    return {"Quillex start form pictures", &installQuillexPictures};
}

}  // namespace sample
