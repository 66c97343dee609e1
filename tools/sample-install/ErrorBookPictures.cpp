// Skin pictures of the error book: the knowledge-point list ErrorTopicForm,
// the viewer ErrorViewForm and the redo paper ErrorWorkForm, by exact name and
// size. The answers window erranswer shows the written paper's shared face.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QPainter>

namespace sample {

namespace {

const QColor kBand(0x8f, 0x4f, 0x2f);
const QColor kCard(182, 203, 237);

// A window face with white panels where lists and boxes stand (pixels).
QImage faceWithPanels(QSize size, const QString& title, std::initializer_list<QRect> panels,
                      const QColor& fill = Qt::white)
{
    QImage face = windowFace(size, title, kBand);
    QPainter p(&face);
    p.setPen(QPen(kBand.lighter(150), 1));
    p.setBrush(fill);
    for (const QRect& r : panels)
        p.drawRect(r.adjusted(-2, -2, 1, 1));
    return face;
}

void pair(const PictureWriter& w, const QString& normal, const QString& pressed, QSize size,
          const QString& caption, const QColor& colour)
{
    w.put(normal, skinButton(size, caption, Look::Normal, colour));
    w.put(pressed, skinButton(size, caption, Look::Pressed, colour));
}

QString img(const char* name)
{
    return QStringLiteral("res\\img\\") + QString::fromUtf8(name);
}

void pointList(const PictureWriter& w)
{
    // The list at 300,700 twips; the buttons' row at the bottom right.
    w.put(img("错题库(背景).bmp"),
          faceWithPanels(QSize(570, 344), QStringLiteral("错题库 — 知识点"), {QRect(20, 46, 168, 242)}));
    const QColor blue(0x2f, 0x6f, 0xbf);
    pair(w, img("查看(错题库)1-2.bmp"), img("查看(错题库)2-2.bmp"), QSize(84, 34), QStringLiteral("查看"),
         blue);
    pair(w, img("重做(错题库)1-2.bmp"), img("重做(错题库)2-2.bmp"), QSize(83, 34), QStringLiteral("重做"),
         QColor(0x2f, 0x8f, 0x5f));
    pair(w, img("返回(错题库)1-2.bmp"), img("返回(错题库)2-2.bmp"), QSize(84, 34), QStringLiteral("返回"),
         QColor(0x4a, 0x5a, 0x7a));
}

void viewer(const PictureWriter& w)
{
    // The questions (315,1005 twips) and the list (6345,1005).
    w.put(img("错题库1-2.gif"), faceWithPanels(QSize(801, 601), QStringLiteral("Kavrin模拟软件 — 错题库"),
                                               {QRect(21, 67, 388, 493), QRect(423, 67, 358, 449)}));
    pair(w, img("dajx0001.bmp"), img("dajx0002.bmp"), QSize(103, 41), QStringLiteral("答案解析"),
         QColor(0x2f, 0x8f, 0x5f));
    pair(w, img("移除1-1.bmp"), img("移除1-2.bmp"), QSize(110, 43), QStringLiteral("移除"),
         QColor(0xc0, 0x30, 0x30));
}

void redoPaper(const PictureWriter& w)
{
    // The questions (315,1275 twips) and the card's frame (7980,1320).
    QImage face =
        faceWithPanels(QSize(799, 599), QStringLiteral("Kavrin模拟软件 — 错题库"), {QRect(21, 85, 510, 433)});
    {
        QPainter p(&face);
        p.setPen(QPen(kBand.lighter(150), 1));
        p.setBrush(kCard);
        p.drawRect(QRect(532, 88, 246, 487).adjusted(-2, -2, 1, 1));
    }
    w.put(img("错题库重做2.bmp"), face);
    const QColor blue(0x2f, 0x6f, 0xbf);
    const QSize size(103, 41);
    w.put(img("自动评分(重做)1-1.bmp"), skinButton(size, QStringLiteral("自动评分"), Look::Normal, blue));
    w.put(img("自动评分(重做)1-2.bmp"), skinButton(size, QStringLiteral("自动评分"), Look::Pressed, blue));
    w.put(img("自动评分(重做)1-3.bmp"),
          skinButton(size, QStringLiteral("自动评分"), Look::Unavailable, blue));
    pair(w, img("返回1(错题库).bmp"), img("返回2(错题库).bmp"), size, QStringLiteral("返回"),
         QColor(0x4a, 0x5a, 0x7a));
}

void installErrorBookPictures(const InstallContext& ctx)
{
    requireGuiApplication();
    const PictureWriter w(ctx.tarvoDir);
    pointList(w);
    viewer(w);
    redoPaper(w);
}

}  // namespace

InstallStep errorBookPicturesStep()
{
    return {"error book pictures", &installErrorBookPictures};
}

}  // namespace sample
