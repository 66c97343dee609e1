/*
 * Loads the learning media of the content folder and installs it into the Tarvo directory:
 * pictures first, then two question database tables, then two ini files. The content is read once,
 * before any of these writers runs, and the tables and both ini files are built from that same
 * object. Book chapters become RTF while their rows are being inserted. A failed table or ini
 * write throws std::runtime_error, which ends the step with the earlier outputs left in place.
 */
#include "MediaContent.h"
#include "MediaSteps.h"
#include "QuestionDatabase.h"
#include "SkinImages.h"

#include "platform/Paths.h"
#include "platform/RichText.h"

#include <QDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

namespace sample {

namespace {

// A chapter as the reader shows it: the heading in bold 黑体, the paragraphs in 宋体, indented.
QString chapterRtf(const BasicsSource& chapter)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat heading;
    heading.setFontFamilies({QStringLiteral("黑体")});
    heading.setFontPointSize(14);
    heading.setFontWeight(QFont::Bold);
    QTextBlockFormat headingBlock;
    headingBlock.setAlignment(Qt::AlignHCenter);
    headingBlock.setBottomMargin(8);
    // A new document already holds one empty block, so the heading formats that block; inserting
    // one here would leave a blank line above it.
    cursor.setBlockFormat(headingBlock);
    cursor.insertText(chapter.heading, heading);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("宋体")});
    body.setFontPointSize(10.5);
    QTextBlockFormat bodyBlock;
    bodyBlock.setTextIndent(24);
    bodyBlock.setBottomMargin(6);
    for (const QString& paragraph : chapter.paragraphs) {
        // Both formats are passed because a new block otherwise takes over those at the cursor,
        // and the first paragraph would come out centred like the heading.
        cursor.insertBlock(bodyBlock, body);
        cursor.insertText(paragraph, body);
    }
    // The writer emits 7-bit RTF (code page 936 as \'xx escapes).
    return QString::fromLatin1(platform::writeRtf(doc));
}

void writeTables(const MediaContent& content, const QString& tarvoDir)
{
    auto db = openTarvoQuestionDb(tarvoDir);
    const platform::Status status = db->transaction([&content](platform::Database& d) -> platform::Status {
        // Order matters: creating first lets the deletes run on a database without these tables,
        // and deleting first frees the TH keys that the inserts below use again on a rerun.
        const QString statements[] = {
            QStringLiteral("CREATE TABLE IF NOT EXISTS TWO_C_SPCJ (ZJ INTEGER, Name TEXT, File TEXT)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS TWO_GJ (TH INTEGER PRIMARY KEY, TM2 TEXT)"),
            QStringLiteral("DELETE FROM TWO_C_SPCJ"),
            QStringLiteral("DELETE FROM TWO_GJ"),
        };
        for (const QString& sql : statements) {
            if (auto r = d.exec(sql); !r)
                return r.error();
        }
        for (const LectureSource& l : content.lectures) {
            if (auto r = d.exec(QStringLiteral("INSERT INTO TWO_C_SPCJ (ZJ, Name, File) VALUES (?, ?, ?)"),
                                {l.zj, l.name, l.file});
                !r)
                return r.error();
        }
        for (size_t i = 0; i < content.basics.size(); ++i) {
            if (auto r = d.exec(QStringLiteral("INSERT INTO TWO_GJ (TH, TM2) VALUES (?, ?)"),
                                {int(i) + 1, chapterRtf(content.basics[i])});
                !r)
                return r.error();
        }
        return {};
    });
    if (!status)
        throw std::runtime_error(status.error().message.toStdString());
}

void writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
    if (!platform::writeWholeFile(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void installMedia(const InstallContext& ctx)
{
    // Drawing text and laying out the chapters both use Qt fonts, which need a running
    // QGuiApplication.
    requireGuiApplication();
    const MediaContent content = loadMediaContent(ctx.contentDir);
    drawMediaPictures(ctx.tarvoDir);
    writeTables(content, ctx.tarvoDir);
    writeFile(ctx.tarvoDir, QStringLiteral("sys.ini"), sysIniBytes(content));
    writeFile(ctx.tarvoDir, QStringLiteral("sys1.ini"), sys1IniBytes(content));
}

InstallStep mediaStep()
{
    return {"learning media", &installMedia};
}

InstallStep mediaMoviesStep()
{
    return {"learning media movies", &installMediaMovies};
}

}  // namespace sample
