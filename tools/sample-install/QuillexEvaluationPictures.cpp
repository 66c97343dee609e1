// Skin pictures of Quillex's evaluation window under Image\: its background
// and the faces of its picture buttons, by exact name and size.
#include "QuillexSkin.h"
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

namespace sample {

namespace {

using quillexskin::kNavy;

// The window's full (expanded) face: 9000 x 11040 twips.
QImage background()
{
    QImage img = quillexskin::windowPage({600, 736}, QStringLiteral("考试成绩"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The band of the question buttons and the captions of the two lower boxes.
    p.fillRect(QRect(0, 372, 600, 56), QColor(0xc9, 0xd8, 0xee));
    p.setPen(kNavy);
    p.setFont(skinFont(13, true));
    p.drawText(QRect(14, 410, 240, 20), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("评分信息"));
    p.drawText(QRect(270, 410, 300, 20), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("答案解析"));
    p.setPen(QPen(QColor(0x8f, 0xa8, 0xcc), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

struct Button {
    const char* stem;
    const char16_t* text;
    QSize size;
};

}  // namespace

void installQuillexEvaluationPictures(const InstallContext& ctx)
{
    const QDir dir(QDir(ctx.quillexDir).filePath(QStringLiteral("Image")));
    QDir().mkpath(dir.path());
    writePicture(background(), dir.filePath(QStringLiteral("QyvEvaluation.jpg")));
    const Button buttons[] = {
        {"ToOperBaseCC", u"程序填空题", {86, 26}},      {"ToOperSimpleCC", u"程序改错题", {86, 26}},
        {"ToOperComprehenCC", u"程序设计题", {86, 25}}, {"ToOperRefeAns", u"参考答案", {99, 26}},
        {"CKDAJX", u"查看答案解析", {95, 26}},          {"ChReturn", u"返回", {52, 20}},
    };
    const Look faces[] = {Look::Normal, Look::Highlighted, Look::Pressed};
    for (const Button& b : buttons)
        for (int f = 0; f < 3; ++f)
            writePicture(
                skinButton(b.size, QString::fromUtf16(b.text), faces[f]),
                dir.filePath(QLatin1String(b.stem) + QString::number(f + 1) + QStringLiteral(".jpg")));
}

InstallStep quillexEvaluationPicturesStep()
{
    return {"Quillex evaluation window pictures", &installQuillexEvaluationPictures};
}

}  // namespace sample
