// Skin pictures of the result window OperScoreForm, by exact name and size.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sample {

namespace {

// The window face: a title band, and dark frames where the boxes and the
// score list stand, so that the white captions read on it.
QImage resultWindowFace()
{
    const QColor band(0x2f, 0x6f, 0xbf);
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(0x24, 0x4a, 0x7c));
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 44);
    g.setColorAt(0, band.lighter(130));
    g.setColorAt(1, band);
    p.fillRect(0, 0, 800, 44, g);
    p.setPen(Qt::white);
    p.setFont(skinFont(18, true));
    p.drawText(QRect(16, 0, 600, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kavrin模拟软件 — 评分结果"));
    p.setPen(QPen(QColor(0x9f, 0xc4, 0xf0), 2));
    p.setBrush(Qt::NoBrush);
    for (const QRect& r : {QRect(23, 131, 343, 231), QRect(378, 131, 402, 231), QRect(23, 400, 342, 175),
                           QRect(378, 400, 402, 175)})
        p.drawRect(r);
    // The total is red text (ScoreLabel at 88,64, 57 x 17): it stands on a
    // light field, while the white caption 总分： before it keeps the dark face.
    p.setPen(QPen(QColor(0x9f, 0xc4, 0xf0), 1));
    p.setBrush(QColor(0xf6, 0xf9, 0xff));
    p.drawRoundedRect(QRectF(83.5, 59.5, 70, 26), 4, 4);
    p.setPen(QPen(band.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 798, 598);
    return img;
}

void installGradingPictures(const InstallContext& ctx)
{
    const QColor blue(0x2f, 0x6f, 0xbf);
    const QColor red(0xc0, 0x30, 0x30);
    const PictureWriter w(ctx.tarvoDir);
    w.put(QStringLiteral("res\\img\\上机答题(测试).gif"), resultWindowFace());
    // 生成答案: 2025 x 645 twips.
    w.put(QStringLiteral("res\\img\\生成答案1-1.bmp"),
          skinButton(QSize(135, 43), QStringLiteral("生成答案"), Look::Normal, blue));
    w.put(QStringLiteral("res\\img\\生成答案1-2.bmp"),
          skinButton(QSize(135, 43), QStringLiteral("生成答案"), Look::Pressed, blue));
    w.putShared(QStringLiteral("res\\img\\背景.bmp"), toPalette(outlinePicture(QSize(800, 600))));
    w.putShared(QStringLiteral("res\\img\\OO2.bmp"),
                skinButton(QSize(37, 23), QStringLiteral("—"), Look::Normal, blue));
    w.putShared(QStringLiteral("res\\img\\OO1.bmp"),
                skinButton(QSize(37, 23), QStringLiteral("—"), Look::Pressed, blue));
    w.putShared(QStringLiteral("res\\img\\PP2.bmp"),
                skinButton(QSize(36, 23), QStringLiteral("×"), Look::Normal, red));
    w.putShared(QStringLiteral("res\\img\\PP1.bmp"),
                skinButton(QSize(36, 23), QStringLiteral("×"), Look::Pressed, red));
}

}  // namespace

InstallStep gradingPicturesStep()
{
    return {"result window pictures", &installGradingPictures};
}

}  // namespace sample
