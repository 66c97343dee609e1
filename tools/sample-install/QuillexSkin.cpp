/*
 * Paints the common base of the window pictures; windowPage draws its caption band with the same
 * gradient that bannerGradient gives to buttons placed on it.
 */
#include "QuillexSkin.h"

#include "SkinImages.h"

#include <QPainter>

namespace sample::quillexskin {

QLinearGradient bannerGradient(int offset)
{
    // Offset 4 runs the gradient from -4 to 36, so row 0 gets the colour of band row 4.
    QLinearGradient g(0, -offset, 0, kBannerHeight - offset);
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kNavy);
    return g;
}

QImage windowPage(QSize size, const QString& title)
{
    QImage img = verticalGradient(size, QColor(0xee, 0xf3, 0xfa), QColor(0xdc, 0xe6, 0xf4));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, size.width(), kBannerHeight), bannerGradient(0));
    p.setPen(Qt::white);
    p.setFont(skinFont(17, true));
    p.drawText(QRect(14, 0, size.width() - 200, kBannerHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.fillRect(QRect(0, kBannerHeight - 3, size.width(), 3), kGold);
    p.end();
    return img;
}

}  // namespace sample::quillexskin
