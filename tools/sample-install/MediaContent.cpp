/*
 * Reads the learning-media texts under content/media into a MediaContent and builds the bytes of
 * two settings files from it. loadMediaContent splits the two '|' tables with records, joins the
 * lines of the basics chapters into paragraphs, and throws at the first thing that does not fit.
 * Text bound for the settings files passes checkGbk while loading, so sysIniBytes and sys1IniBytes
 * encode without checking again. The position of an item in its vector, plus one, is its number in
 * the keys and in demoClipName.
 */
#include "MediaContent.h"

#include "platform/Cp936.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace sample {

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

// The lines that are neither empty nor comments, split at '|'.
std::vector<QStringList> records(const QString& path, int fields)
{
    std::vector<QStringList> out;
    const QStringList lines = readText(path).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops the CR of a CR LF file. The index still counts skipped lines, so i +
        // 1 in the error below is the line number an editor shows.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList parts = line.split(QLatin1Char('|'));
        // Empty fields count: "a||c" has three. There is no escape for '|', so a text cannot
        // contain one.
        if (parts.size() != fields)
            throw std::runtime_error(path.toStdString() + ":" + std::to_string(i + 1) + ": expected "
                                     + std::to_string(fields) + " fields separated by |");
        for (QString& p : parts)
            p = p.trimmed();
        out.push_back(parts);
    }
    return out;
}

// Text that goes into a code page 936 file must have every character there.
void checkGbk(const QString& text, const QString& where)
{
    // The round trip shows a loss: a character that does not come back the same makes the two
    // texts differ.
    if (platform::cp936::decode(platform::cp936::encode(text)) != text)
        throw std::runtime_error(where.toStdString() + ": a character outside code page 936");
}

class IniWriter {
public:
    void section(const QString& name) { m_text += QLatin1Char('[') + name + QStringLiteral("]\r\n"); }
    void key(const QString& name, const QString& value)
    {
        m_text += name + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    QByteArray bytes() const { return platform::cp936::encode(m_text); }

private:
    QString m_text;
};

}  // namespace

MediaContent loadMediaContent(const QString& contentDir)
{
    const QDir dir(QDir(contentDir).filePath(QStringLiteral("media")));
    MediaContent content;
    for (const QStringList& r : records(dir.filePath(QStringLiteral("lectures.txt")), 4)) {
        bool ok = false;
        const int zj = r[0].toInt(&ok);
        if (!ok || zj <= 0 || !r[2].endsWith(QLatin1String(".swf")))
            throw std::runtime_error("lectures.txt: chapter " + r[0].toStdString()
                                     + " needs a number and a .swf name");
        // The points are separated by the full-width semicolon, so an ASCII ';' stays inside a
        // point.
        content.lectures.push_back({zj, r[1], r[2], r[3].split(QStringLiteral("；"))});
    }
    for (const QStringList& r : records(dir.filePath(QStringLiteral("demos.txt")), 3)) {
        checkGbk(r[0] + r[1], QStringLiteral("demos.txt"));
        content.demos.push_back({r[0], r[1], r[2]});
    }
    const QDir basics(dir.filePath(QStringLiteral("basics")));
    // Sorted by name, since this order becomes the caption numbers in sys1.ini. A missing folder
    // yields an empty list, which the check at the end rejects.
    const QStringList files = basics.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QStringList lines = readText(basics.filePath(name)).split(QLatin1Char('\n'));
        if (lines.size() < 3 || lines[0].trimmed().isEmpty() || lines[1].trimmed().isEmpty())
            throw std::runtime_error("basics/" + name.toStdString() + ": caption and heading lines first");
        BasicsSource chapter{lines[0].trimmed(), lines[1].trimmed(), {}};
        QString paragraph;
        // Runs one step past the last line, with an empty line in its place, so that a paragraph
        // ending with the file is stored too. The lines of a paragraph are joined without a space:
        // "ab" and "cd" give "abcd".
        for (qsizetype i = 2; i <= lines.size(); ++i) {
            const QString line = i < lines.size() ? lines[i].trimmed() : QString();
            if (!line.isEmpty()) {
                paragraph += line;
                continue;
            }
            if (!paragraph.isEmpty())
                chapter.paragraphs << paragraph;
            paragraph.clear();
        }
        checkGbk(chapter.caption, QStringLiteral("basics/") + name);
        content.basics.push_back(chapter);
    }
    if (content.lectures.empty() || content.demos.empty() || content.basics.empty())
        throw std::runtime_error("content/media: lectures, demos and basics chapters are all needed");
    return content;
}

// Number 3 gives Video\JBCZ03.wmv. The backslash is the form the settings files hold;
// installMediaMovies turns it into '/' for the real path.
QString demoClipName(int number)
{
    return QStringLiteral("Video\\JBCZ%1.wmv").arg(number, 2, 10, QLatin1Char('0'));
}

QByteArray sysIniBytes(const MediaContent& content)
{
    IniWriter ini;
    ini.section(QStringLiteral("avi3"));
    ini.key(QStringLiteral("count"), QString::number(content.demos.size()));
    for (size_t i = 0; i < content.demos.size(); ++i)
        ini.key(QStringLiteral("caption%1").arg(i + 1), content.demos[i].caption);
    for (size_t i = 0; i < content.demos.size(); ++i)
        ini.key(QStringLiteral("ToolTipText%1").arg(i + 1), content.demos[i].toolTip);
    ini.key(QStringLiteral("filename1"), demoClipName(1));
    return ini.bytes();
}

QByteArray sys1IniBytes(const MediaContent& content)
{
    IniWriter ini;
    ini.section(QStringLiteral("avi3"));
    for (size_t i = 0; i < content.demos.size(); ++i)
        ini.key(QStringLiteral("filename%1").arg(i + 1), demoClipName(int(i) + 1));
    ini.section(QStringLiteral("avi6"));
    ini.key(QStringLiteral("count"), QString::number(content.basics.size()));
    for (size_t i = 0; i < content.basics.size(); ++i)
        ini.key(QStringLiteral("caption%1").arg(i + 1), content.basics[i].caption);
    return ini.bytes();
}

}  // namespace sample
