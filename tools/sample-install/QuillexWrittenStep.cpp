// Quillex's written papers: CC_Choose and CC_blanks of Resour\VORN.QYV from
// content/quillex, the paper count in Resour\QyvCountTrain.Qyv, and the
// pictures of the written-test windows under Image\.
#include "QuestionDatabase.h"
#include "QuillexBaseStep.h"
#include "QuillexSkin.h"
#include "QuillexWrittenBank.h"
#include "SampleInstall.h"
#include "SkinImages.h"
#include "platform/Paths.h"
#include "platform/RichText.h"
#include "simulator/SubjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

#include <stdexcept>

namespace sample {

namespace {

// plainTextToRtf yields bytes; fromLatin1 maps each one to a single character, so the RTF reaches
// the text column unchanged instead of being decoded as UTF-8.
QString rtf(const QString& text)
{
    return QString::fromLatin1(platform::plainTextToRtf(text));
}

// Replaces the contents of both tables. All the papers are read and checked first, the old rows go
// next, the new ones follow, and the count file is written last, so it is not touched when an
// insert throws.
void installPapers(const InstallContext& ctx)
{
    // This must stay ahead of the deletes below: a missing or faulty paper throws here, while the
    // rows of the previous installation are still in place.
    const std::vector<WrittenPaper> papers = loadQuillexWrittenPapers(ctx.contentDir);
    auto db = openQuillexDatabase(ctx.quillexDir);
    // An existing table is kept with its rows and columns. The inserts below name no columns, so
    // their values have to follow the column order given here.
    execOrThrow(*db, QStringLiteral("CREATE TABLE IF NOT EXISTS CC_Choose (GroupID INTEGER, TiID INTEGER, "
                                    "Question_Name TEXT, Answers TEXT, Mark_Value TEXT, Analysis TEXT)"));
    execOrThrow(*db, QStringLiteral("CREATE TABLE IF NOT EXISTS CC_blanks (GroupID INTEGER, TiID INTEGER, "
                                    "Question_Name TEXT, Answers TEXT, Mark_Value TEXT, Empty_Number TEXT, "
                                    "Space_ID TEXT, Analysis TEXT)"));
    addQuillexIndexes(*db);
    // Emptying both tables lets the step run again without storing every question twice.
    execOrThrow(*db, QStringLiteral("DELETE FROM CC_Choose"));
    execOrThrow(*db, QStringLiteral("DELETE FROM CC_blanks"));
    for (const WrittenPaper& paper : papers) {
        // Numbers the items within one paper from 1. It is both the TiID and the number printed in
        // front of the question.
        int ti = 0;
        for (const WrittenItem& item : paper.choiceItems) {
            ++ti;
            execOrThrow(*db, QStringLiteral("INSERT INTO CC_Choose VALUES (?, ?, ?, ?, ?, ?)"),
                        {paper.number, ti, rtf(quillexQuestionText(ti, item.text)), item.answer,
                         QString::number(item.points), rtf(item.analysis)});
        }
        // Fill-in items are numbered from 1 again, as they live in a table of their own. The
        // blanks have a separate running number over the whole paper: items with 2, 1 and 3 blanks
        // get Space_ID 1, 3 and 4.
        ti = 0;
        int space = 1;
        for (const WrittenItem& item : paper.fillInItems) {
            ++ti;
            QStringList keys;
            for (const WrittenBlank& b : item.blanks)
                keys << b.key;
            // One row holds all blanks of an item. Two blanks with the keys a and b at 2 points
            // each are stored as Answers "a~b", Mark_Value "2" and Empty_Number "2". The points of
            // the first blank can stand for all of them, and the keys can be split at ~ again,
            // only because loadQuillexWrittenPapers refuses items that break either rule.
            execOrThrow(*db, QStringLiteral("INSERT INTO CC_blanks VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {paper.number, ti, rtf(quillexQuestionText(ti, item.text)), keys.join(u'~'),
                         QString::number(item.blanks.front().points), QString::number(item.blanks.size()),
                         QString::number(space), rtf(item.analysis)});
            // Moves on to the number of the next item's first blank.
            space += int(item.blanks.size());
        }
    }
    // The papers are loaded from 1 upwards without gaps, so this count is also the highest paper
    // number.
    const QString count = QDir(ctx.quillexDir).filePath(QStringLiteral("Resour/QyvCountTrain.Qyv"));
    if (!platform::writeWholeFile(count, simulator::subjectfile::makeSubjectFile(
                                             QByteArray::number(qsizetype(papers.size())), "CC")))
        throw std::runtime_error("cannot write " + count.toStdString());
}

using quillexskin::kBlue;
using quillexskin::kGold;
using quillexskin::kNavy;

// A window skin: Quillex's window page in a frame.
QImage windowSkin(QSize size, const QString& title)
{
    QImage img = quillexskin::windowPage(size, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel antialiased line exactly on the outermost pixels; on
    // whole coordinates it would blur over two rows.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    p.end();
    return img;
}

// The scoring window's page is dark, so its white headings stand out.
QImage scoreSkin(QSize size)
{
    QImage img = windowSkin(size, QStringLiteral("VORN 模拟考试软件  ·  笔试评分"));
    QPainter p(&img);
    // Leaves the top 40 rows and the one-pixel frame of windowSkin visible: at 800 x 600 it fills
    // columns 1 to 798 and rows 40 to 598.
    p.fillRect(QRect(1, 40, size.width() - 2, size.height() - 41), QColor(0x23, 0x4a, 0x86));
    p.end();
    return img;
}

enum class Face { Normal, Hover, Pressed };

// Draws one state of a button in shades of its base colour: lighter under the mouse with a gold
// caption, darker when pressed with the caption moved one pixel right and down.
QImage tabButton(QSize size, const QString& text, Face face, QColor base)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(kBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base.lighter(140);
    QColor bottom = base;
    if (face == Face::Hover) {
        top = base.lighter(175);
        bottom = base.lighter(125);
    } else if (face == Face::Pressed) {
        top = base.darker(130);
        bottom = base.darker(110);
    }
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // RGB32 has no transparency, so the corners outside the rounded shape keep this light colour.
    p.fillRect(img.rect(), QColor(0xee, 0xf3, 0xfa));
    p.setPen(QPen(kNavy, 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.setPen(face == Face::Hover ? kGold.lighter(130) : QColor(Qt::white));
    // The 30-pixel tabs get 14-pixel text, the 20-pixel return button 12-pixel text.
    p.setFont(skinFont(size.height() >= 28 ? 14 : 12, true));
    const int shift = face == Face::Pressed ? 1 : 0;
    p.drawText(QRect(shift, shift, size.width(), size.height()), Qt::AlignCenter, text);
    p.end();
    return img;
}

// The home's return button on its caption band: a close cross.
QImage closeButton(Face face)
{
    // The picture carries its own piece of the band, because the format has no transparency. The
    // nearly transparent white fill of the normal state lets that band show through, while the two
    // red fills cover it.
    QImage img(21, 21, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), quillexskin::bannerGradient(4));
    QColor fill(255, 255, 255, 30);
    if (face == Face::Hover)
        fill = QColor(0xd9, 0x3b, 0x3b);
    else if (face == Face::Pressed)
        fill = QColor(0xa8, 0x22, 0x22);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 20, 20), 4, 4);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The cross runs from 6.5 to 14.5, centred on 10.5, the middle of the 21 pixels. Pressing
    // moves it 0.8 pixels right and down.
    const double d = face == Face::Pressed ? 0.8 : 0;
    p.drawLine(QPointF(6.5 + d, 6.5 + d), QPointF(14.5 + d, 14.5 + d));
    p.drawLine(QPointF(14.5 + d, 6.5 + d), QPointF(6.5 + d, 14.5 + d));
    p.end();
    return img;
}

// Draws the four window pages once and each of the four buttons in three states. The .jpg in the
// names is what makes writePicture save them as JPEG.
void installPictures(const InstallContext& ctx)
{
    const QDir dir(QDir(ctx.quillexDir).filePath(QStringLiteral("Image")));
    dir.mkpath(QStringLiteral("."));
    writePicture(windowSkin(QSize(600, 450), QStringLiteral("VORN 模拟考试软件  ·  笔试")),
                 dir.filePath(QStringLiteral("WrittenPen.jpg")));
    writePicture(windowSkin(QSize(800, 600), QStringLiteral("VORN 模拟考试软件  ·  选择题")),
                 dir.filePath(QStringLiteral("WrittenChoice.jpg")));
    writePicture(windowSkin(QSize(800, 600), QStringLiteral("VORN 模拟考试软件  ·  填空题")),
                 dir.filePath(QStringLiteral("WrittenBlank.jpg")));
    writePicture(scoreSkin(QSize(800, 600)), dir.filePath(QStringLiteral("WrittenScore.jpg")));
    const Face faces[] = {Face::Normal, Face::Hover, Face::Pressed};
    // The order of the array gives the digit in the file name: WrittenCh1.jpg is normal,
    // WrittenCh2.jpg hovered and WrittenCh3.jpg pressed.
    for (int f = 0; f < 3; ++f) {
        const QString digit = QString::number(f + 1) + QStringLiteral(".jpg");
        writePicture(tabButton(QSize(78, 30), QStringLiteral("选择题"), faces[f], QColor(0x2f, 0x6f, 0xbf)),
                     dir.filePath(QStringLiteral("WrittenCh") + digit));
        writePicture(tabButton(QSize(78, 30), QStringLiteral("填空题"), faces[f], QColor(0x2f, 0x8f, 0x6f)),
                     dir.filePath(QStringLiteral("WrittenCm") + digit));
        writePicture(closeButton(faces[f]), dir.filePath(QStringLiteral("WrittenReturn") + digit));
        writePicture(tabButton(QSize(52, 20), QStringLiteral("返回"), faces[f], QColor(0xc0, 0x5a, 0x2a)),
                     dir.filePath(QStringLiteral("ChReturn") + digit));
    }
}

// The papers come first, so faulty content stops the step before a picture is written.
void installQuillexWritten(const InstallContext& ctx)
{
    installPapers(ctx);
    installPictures(ctx);
}

}  // namespace

// Reads the papers by number until one is missing and checks what a CC_blanks row can't express. A
// gap ends the search: with 1.txt, 2.txt and 4.txt there are two papers.
std::vector<WrittenPaper> loadQuillexWrittenPapers(const QString& contentDir)
{
    const QDir dir(QDir(contentDir).filePath(QStringLiteral("quillex")));
    std::vector<WrittenPaper> papers;
    for (int n = 1;; ++n) {
        const QString path = dir.filePath(QString::number(n) + QStringLiteral(".txt"));
        if (!QFileInfo(path).isFile())
            break;
        WrittenPaper paper = readWrittenPaperFile(path, n);
        for (const WrittenItem& item : paper.fillInItems) {
            // Gives the messages the form path:line: so that the item at fault can be found in its
            // source.
            const QString where = path + u':' + QString::number(item.line) + QStringLiteral(": ");
            if (item.blanks.size() > 4)
                throw std::runtime_error((where + QStringLiteral("at most four blanks")).toStdString());
            for (const WrittenBlank& b : item.blanks) {
                if (b.points != item.blanks.front().points)
                    throw std::runtime_error(
                        (where + QStringLiteral("every blank has the same points")).toStdString());
                // installPapers joins the keys of an item with ~, so a key containing it would
                // read as two.
                if (b.key.contains(u'~'))
                    throw std::runtime_error((where + QStringLiteral("a key holds no ~")).toStdString());
            }
        }
        papers.push_back(std::move(paper));
    }
    // Without this check a wrong content folder would empty both tables and store a count of 0.
    if (papers.empty())
        throw std::runtime_error((dir.path() + QStringLiteral(": no paper 1.txt")).toStdString());
    return papers;
}

// The result is still plain text with a line feed at its end; installPapers converts the whole of
// it to RTF.
QString quillexQuestionText(int number, const QString& text)
{
    return QString::number(number) + QStringLiteral(". ") + text + QStringLiteral("\n");
}

InstallStep quillexWrittenStep()
{
    return {"Quillex written papers and pictures", &installQuillexWritten};
}

}  // namespace sample
