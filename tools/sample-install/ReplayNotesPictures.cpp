// Skin pictures of the answer replay ResultRecordForm and the notes browser
// ShowNotesListForm, by exact name and size.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QPainter>

namespace sample {

namespace {

const QColor kBlue(0x2f, 0x6f, 0xbf);
const QColor kGreen(0x2f, 0x8f, 0x5f);
const QColor kRed(0xc0, 0x30, 0x30);

// A window face with white panels framed where the lists and boxes stand.
QImage panelledFace(QSize size, const QString& title, std::initializer_list<QRect> panels)
{
    // Draws the framed panels over a finished window face. Each rectangle is the area of a
    // control; the frame lies two pixels outside it with one white pixel between. For columns 16
    // to 251 the frame is drawn at columns 14 and 253.
    QImage face = windowFace(size, title, kBlue);
    QPainter p(&face);
    p.setPen(QPen(kBlue.lighter(150), 1));
    p.setBrush(Qt::white);
    for (const QRect& r : panels)
        p.drawRect(r.adjusted(-2, -2, 1, 1));
    return face;
}

// The panel positions are the twips divided by 15, the pixels at 96 dpi: 240 gives 16, 1440 gives
// 96, 5400 gives 360, 4080 gives 272 and 2175 gives 145. They have to change together with the
// form's controls. The backslashes in the names become folder separators in
// PictureWriter::realPath.
void replayWindow(const PictureWriter& w)
{
    // The list (240,1440 twips), the header line (5400,1440) and the paper box (4080,2175).
    w.put(QStringLiteral("res\\img\\答题再现.gif"),
          panelledFace(QSize(802, 601), QStringLiteral("Kavrin模拟软件 — 答题再现"),
                       {QRect(16, 96, 236, 481), QRect(360, 96, 321, 25), QRect(272, 145, 508, 432)}));
    const QSize button(96, 36);
    w.put(QStringLiteral("res\\img\\查看1-3.bmp"),
          skinButton(button, QStringLiteral("查看"), Look::Normal, kBlue));
    w.put(QStringLiteral("res\\img\\查看2-3.bmp"),
          skinButton(button, QStringLiteral("查看"), Look::Pressed, kBlue));
    w.put(QStringLiteral("res\\img\\删除1-2.bmp"),
          skinButton(button, QStringLiteral("删除"), Look::Normal, kRed));
    w.put(QStringLiteral("res\\img\\删除2-2.bmp"),
          skinButton(button, QStringLiteral("删除"), Look::Pressed, kRed));
}

// The window face goes through putShared, which keeps a file that is already there, so a changed
// drawing shows up only after the old file is removed. The buttons go through put and are written
// anew on each run.
void notesBrowser(const PictureWriter& w)
{
    // The common-basics reader shows this face too.
    w.putShared(QStringLiteral("res\\img\\xuexibijibei.gif"),
                panelledFace(QSize(803, 604), QStringLiteral("Kavrin模拟软件 — 学习笔记"),
                             {QRect(16, 96, 235, 481), QRect(270, 96, 510, 481)}));
    const QSize goTo(105, 40);
    w.put(QStringLiteral("res\\img\\cxzt001.bmp"),
          skinButton(goTo, QStringLiteral("转到题目"), Look::Normal, kGreen));
    w.put(QStringLiteral("res\\img\\cxzt002.bmp"),
          skinButton(goTo, QStringLiteral("转到题目"), Look::Pressed, kGreen));
    w.put(QStringLiteral("res\\img\\cxzt003.bmp"),
          skinButton(goTo, QStringLiteral("转到题目"), Look::Unavailable, kGreen));
    // The stem forms the file name and the caption is drawn on the button. Both are UTF-16
    // literals, converted with fromUtf16 when used.
    const struct {
        const char16_t* stem;
        const char16_t* caption;
        QColor colour;
    } buttons[] = {
        {u"笔记修改", u"修改", kBlue}, {u"笔记保存", u"保存", kGreen}, {u"笔记删除", u"删除", kRed}};
    const Look looks[] = {Look::Normal, Look::Pressed, Look::Unavailable};
    for (const auto& b : buttons) {
        // The digit counts from 1 and the array from 0: 笔记修改1.bmp is normal, 笔记修改2.bmp pressed and
        // 笔记修改3.bmp unavailable.
        for (int look = 1; look <= 3; ++look) {
            w.put(QStringLiteral("res\\") + QString::fromUtf16(b.stem) + QString::number(look)
                      + QStringLiteral(".bmp"),
                  skinButton(QSize(90, 40), QString::fromUtf16(b.caption), looks[look - 1], b.colour));
        }
    }
}

void installReplayNotesPictures(const InstallContext& ctx)
{
    // Has to come before the first picture: drawing text needs the fonts of a QGuiApplication, and
    // this turns its absence into an ordinary exception.
    requireGuiApplication();
    const PictureWriter w(ctx.tarvoDir);
    replayWindow(w);
    notesBrowser(w);
}

}  // namespace

InstallStep replayNotesPicturesStep()
{
    return {"answer replay and notes browser pictures", &installReplayNotesPictures};
}

}  // namespace sample
