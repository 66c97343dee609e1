// Skin pictures of the practice question window, the exam bar, the note
// editor, the movie window and the level-pass picker, by exact name and size.
#include "SampleInstall.h"
#include "SkinImages.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sample {

namespace {

// Paints the window background first and then its buttons, with separate pictures for the states
// of each button. The numbers in the file names do not have one fixed meaning: 程序填空题1-2.bmp is a
// normal look, while 文件1-2.bmp is a pressed one, so check the pair in question before adding or
// renaming a picture.
void practiceWindow(const PictureWriter& w)
{
    const QColor blue(0x2f, 0x6f, 0xbf);
    QImage bg = windowFace(QSize(800, 600), QStringLiteral("Kavrin模拟软件 — 上机练习"), blue);
    {
        // The inner block ends the painter before the finished image is handed to the writer.
        QPainter p(&bg);
        // The white area covers x 16 to 784 and y 144 to 576. The one-pixel frame below runs along
        // x 15 and 785 and y 143 and 577, directly around it, so the two rectangles have to be
        // moved or resized together.
        p.fillRect(16, 144, 769, 433, Qt::white);
        p.setPen(QPen(blue, 1));
        p.drawRect(15, 143, 770, 434);
    }
    w.put(QStringLiteral("res\\img\\上机答题1-1.gif"), bg);
    w.putShared(QStringLiteral("res\\img\\背景.bmp"), outlinePicture(QSize(800, 600)));

    // The stem goes into the file name and the text onto the button. They are equal at present,
    // but only the text may be reworded freely, since the pictures are found by exact name.
    const struct {
        const char* stem;
        const char* text;
    } kinds[] = {{"程序填空题", "程序填空题"}, {"程序改错题", "程序改错题"}, {"程序设计题", "程序设计题"}};
    for (const auto& k : kinds) {
        const QString stem = QStringLiteral("res\\img\\") + QString::fromUtf8(k.stem);
        w.put(stem + QStringLiteral("1-2.bmp"),
              skinButton(QSize(106, 40), QString::fromUtf8(k.text), Look::Normal));
        w.put(stem + QStringLiteral("2-2.bmp"),
              skinButton(QSize(106, 40), QString::fromUtf8(k.text), Look::Pressed));
    }
    // One row per button with the names of both states. The size is shared by the two pictures, so
    // a button keeps its dimensions when it is pressed.
    const struct {
        const char* normal;
        const char* pressed;
        int width, height;
        const char* text;
    } buttons[] = {
        {"res\\img\\文件1-1.bmp", "res\\img\\文件1-2.bmp", 129, 39, "文件"},
        {"res\\img\\学习笔记1-1.bmp", "res\\img\\学习笔记1-2.bmp", 130, 39, "学习笔记"},
        {"res\\img\\考生文件1-1.bmp", "res\\img\\考生文件1-2.bmp", 320, 36, "考生文件夹："},
        {"res\\img\\dajx001.bmp", "res\\img\\dajx002.bmp", 119, 27, "答案解析"},
        {"res\\img\\spys001.bmp", "res\\img\\spys002.bmp", 119, 27, "视频演示"},
    };
    for (const auto& b : buttons) {
        QImage normal = skinButton(QSize(b.width, b.height), QString::fromUtf8(b.text), Look::Normal);
        QImage pressed = skinButton(QSize(b.width, b.height), QString::fromUtf8(b.text), Look::Pressed);
        // The width serves as the mark of the candidate folder button, the one row that is 320
        // wide. Changing that width would bring back the centred caption, and another row of the
        // same width would get the folder layout too.
        if (b.width == 320) {
            // The folder path label covers the right part; the caption sits left.
            normal = skinButton(QSize(b.width, b.height), QString(), Look::Normal);
            pressed = skinButton(QSize(b.width, b.height), QString(), Look::Pressed);
            // Both states get the same caption and field. The painter lives for one pass of the
            // loop, so it is finished with one image before the next begins.
            for (QImage* img : {&normal, &pressed}) {
                QPainter p(img);
                p.setPen(Qt::white);
                p.setFont(skinFont(14, true));
                p.drawText(QRect(8, 0, 104, b.height), Qt::AlignVCenter | Qt::AlignLeft,
                           QString::fromUtf8(b.text));
                // At a height of 36 the light field is 24 high, with 6 pixels left above and
                // below, and it spans x 110 to 309, leaving 10 at the right edge. It is painted
                // after the caption, whose box reaches x 111, and so covers the last two columns
                // of that box.
                p.fillRect(110, 6, 200, b.height - 12, QColor(0xf4, 0xf8, 0xff));
            }
        }
        w.put(QString::fromUtf8(b.normal), normal);
        w.put(QString::fromUtf8(b.pressed), pressed);
    }
    // In the OO and PP pairs the file numbered 2 is the normal look and 1 the pressed one, the
    // reverse of dajx001 and dajx002 above.
    w.putShared(QStringLiteral("res\\img\\OO2.bmp"),
                skinButton(QSize(37, 23), QStringLiteral("—"), Look::Normal));
    w.putShared(QStringLiteral("res\\img\\OO1.bmp"),
                skinButton(QSize(37, 23), QStringLiteral("—"), Look::Pressed));
    w.putShared(QStringLiteral("res\\img\\PP2.bmp"),
                skinButton(QSize(36, 23), QStringLiteral("×"), Look::Normal, QColor(0xc0, 0x30, 0x30)));
    w.putShared(QStringLiteral("res\\img\\PP1.bmp"),
                skinButton(QSize(36, 23), QStringLiteral("×"), Look::Pressed, QColor(0xc0, 0x30, 0x30)));

    const char* files[] = {"1. blank1.c", "2. modi1.c", "3. prog1.c"};
    // The index counts from 0 and the file names from 1: the first pass paints "1. blank1.c" into
    // 1-1.jpg (normal) and 1-2.jpg (highlighted).
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        w.put(QStringLiteral("res\\") + n + QStringLiteral("-1.jpg"),
              skinButton(QSize(154, 23), QString::fromUtf8(files[i]), Look::Normal));
        w.put(QStringLiteral("res\\") + n + QStringLiteral("-2.jpg"),
              skinButton(QSize(154, 23), QString::fromUtf8(files[i]), Look::Highlighted));
    }
    // The items say what they do: the add item turns into delete while a
    // note exists, the middle item changes the note.
    const struct {
        const char* stem;
        const char* text;
    } notes[] = {{"NotesAdd", "添加笔记"}, {"NotesModify", "删除笔记"}, {"NotesDel", "修改笔记"}, {"NotesView", "查看笔记"}};
    // The captions of NotesModify and NotesDel look swapped against their stems, but the table is
    // meant that way; matching them up by name would put the wrong words on the menu items.
    for (const auto& n : notes) {
        const QString stem = QStringLiteral("res\\") + QString::fromUtf8(n.stem);
        w.put(stem + QStringLiteral("-1.bmp"),
              skinButton(QSize(111, 23), QString::fromUtf8(n.text), Look::Normal));
        w.put(stem + QStringLiteral("-2.bmp"),
              skinButton(QSize(111, 23), QString::fromUtf8(n.text), Look::Highlighted));
    }
}

// Three buttons in a normal (2) and a pressed (3) picture. The hide and show buttons have the same
// size, 96 by 31, while the hand-in button is one pixel narrower.
void examBar(const PictureWriter& w)
{
    const QColor blue(0x1f, 0x4f, 0x9f);
    w.put(QStringLiteral("res\\TipA2.bmp"),
          skinButton(QSize(96, 31), QStringLiteral("隐藏窗口"), Look::Normal, blue));
    w.put(QStringLiteral("res\\TipA3.bmp"),
          skinButton(QSize(96, 31), QStringLiteral("隐藏窗口"), Look::Pressed, blue));
    w.put(QStringLiteral("res\\TipB2.bmp"),
          skinButton(QSize(96, 31), QStringLiteral("显示窗口"), Look::Normal, blue));
    w.put(QStringLiteral("res\\TipB3.bmp"),
          skinButton(QSize(96, 31), QStringLiteral("显示窗口"), Look::Pressed, blue));
    w.put(QStringLiteral("res\\TipClose2.bmp"),
          skinButton(QSize(95, 31), QStringLiteral("交卷"), Look::Normal, blue));
    w.put(QStringLiteral("res\\TipClose3.bmp"),
          skinButton(QSize(95, 31), QStringLiteral("交卷"), Look::Pressed, blue));
}

void noteEditor(const PictureWriter& w)
{
    w.putShared(
        QStringLiteral("res\\img\\笔试答题.gif"),
        windowFace(QSize(802, 601), QStringLiteral("Kavrin模拟软件 — 学习笔记"), QColor(0x2f, 0x6f, 0xbf)));
    // Here number 1 is the grey, pressed look and number 2 the normal one in the default colour.
    w.put(QStringLiteral("res\\笔记输入OK1.bmp"),
          skinButton(QSize(108, 47), QStringLiteral("保存"), Look::Pressed, QColor(0x90, 0x90, 0x90)));
    w.put(QStringLiteral("res\\笔记输入OK2.bmp"),
          skinButton(QSize(108, 47), QStringLiteral("保存"), Look::Normal));
}

void movieWindow(const PictureWriter& w)
{
    const QColor dark(0x30, 0x30, 0x30);
    w.put(QStringLiteral("res\\Videoparse\\gb1.jpg"),
          skinButton(QSize(91, 33), QStringLiteral("关闭"), Look::Normal, dark));
    w.put(QStringLiteral("res\\Videoparse\\gb2.jpg"),
          skinButton(QSize(91, 33), QStringLiteral("关闭"), Look::Pressed, dark));
    // The show and hide captions have one picture each, both in the normal look and of equal size,
    // unlike the close button above with its two states.
    w.put(QStringLiteral("res\\Videoparse\\cktg1.jpg"),
          skinButton(QSize(91, 33), QStringLiteral("查看题干"), Look::Normal, dark));
    w.put(QStringLiteral("res\\Videoparse\\yctg1.jpg"),
          skinButton(QSize(91, 33), QStringLiteral("隐藏题干"), Look::Normal, dark));
}

// Paints the window face, its outline, two panels for each of the three tiers and the two buttons
// with their states.
void levelPassPicker(const PictureWriter& w)
{
    const QColor green(0x2f, 0x8f, 0x5f);
    w.put(QStringLiteral("res\\img\\模式背景.bmp"),
          windowFace(QSize(569, 344), QStringLiteral("综合训练 — 模式选择"), green));
    // The outline is 570 wide, one pixel more than the 569 of the face above; the sizes are fixed
    // per picture, so do not even them out.
    w.put(QStringLiteral("res\\img\\模式背景(黑).bmp"), toPalette(outlinePicture(QSize(570, 344))));
    const char* tiers[] = {"基础篇", "达标篇", "优秀篇"};
    for (const char* t : tiers) {
        const QString tier = QString::fromUtf8(t);
        for (bool selected : {true, false}) {
            // A new QImage holds undefined pixels, so the fill has to come before any drawing.
            QImage panel(169, 244, QImage::Format_RGB32);
            panel.fill(selected ? QColor(0xff, 0xf4, 0xd0) : QColor(0xd8, 0xdc, 0xe0));
            QPainter p(&panel);
            p.setPen(QPen(selected ? QColor(0xe0, 0x90, 0x20) : QColor(0x90, 0x98, 0xa0), 3));
            // The pen is 3 wide and centred on the rectangle, so the border covers x 0 to 2 and
            // 166 to 168, and y 0 to 2 and 241 to 243. That is exactly the edge of the 169 by 244
            // panel; a different pen width needs other coordinates.
            p.drawRect(1, 1, 166, 241);
            p.setPen(selected ? QColor(0x80, 0x40, 0x00) : QColor(0x60, 0x60, 0x60));
            p.setFont(skinFont(22, true));
            p.drawText(QRect(0, 0, 169, 38), Qt::AlignCenter, tier);
            p.setFont(skinFont(13));
            p.drawText(QRect(10, 90, 149, 140), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       selected ? QStringLiteral("选择套号后\n点击“确定”") : QStringLiteral("点击选择此篇"));
            // The painter would otherwise stay active on the panel until the end of the loop body,
            // after the picture has been passed on.
            p.end();
            // For the first tier this gives 模式选择(基础篇).bmp when selected and 模式选择(基础篇)2-2.bmp when
            // not.
            const QString suffix = selected ? QStringLiteral(").bmp") : QStringLiteral(")2-2.bmp");
            w.put(QStringLiteral("res\\img\\模式选择(") + tier + suffix, panel);
        }
    }
    w.put(QStringLiteral("res\\img\\模式(确定)1-2.bmp"),
          skinButton(QSize(86, 33), QStringLiteral("确定"), Look::Normal, green));
    w.put(QStringLiteral("res\\img\\模式(确定)2-2.bmp"),
          skinButton(QSize(86, 33), QStringLiteral("确定"), Look::Pressed, green));
    w.put(QStringLiteral("res\\img\\模式(返回)1-2.bmp"),
          skinButton(QSize(86, 33), QStringLiteral("返回"), Look::Normal, green));
    w.put(QStringLiteral("res\\img\\模式(返回)2-2.bmp"),
          skinButton(QSize(86, 33), QStringLiteral("返回"), Look::Pressed, green));
}

void installPracticePictures(const InstallContext& ctx)
{
    // Drawing text needs Qt's font system, which exists only with a GUI application, so this check
    // comes before the first picture. The five painters after it share nothing but the writer and
    // do not depend on their order.
    requireGuiApplication();
    const PictureWriter w(ctx.tarvoDir);
    practiceWindow(w);
    examBar(w);
    noteEditor(w);
    movieWindow(w);
    levelPassPicker(w);
}

}  // namespace

InstallStep practicePicturesStep()
{
    return {"practice window pictures", &installPracticePictures};
}

}  // namespace sample
