/*
 * Reads a settings file into a list of lines, looks keys up in that list, and writes the list back
 * with lines replaced or added, so comments and foreign sections survive. Lookups and writes both
 * start from readConfigFile; nothing of the file is kept between calls, so an edit on disk shows
 * at the next call. Reading goes through findEntry and decodeValue, while write goes through
 * encodeValue, findEntry and, for new keys, insertionPoint. The table given to the constructor
 * decides which keys are accepted and which are written.
 */
#include "platform/ProgramConfig.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

enum class LineKind { Other, Header, Entry };

struct ConfigLine {
    QString text;
    LineKind kind = LineKind::Other;
    bool general = false;  // a header of [General], or an entry that counts
    QString key;
    QString value;  // the raw text after the first "="
};

struct ConfigFile {
    std::vector<ConfigLine> lines;
    QString eol = QStringLiteral("\n");
};

// Sorts a line by its first visible character and then by "=". The key is trimmed but the value is
// not: " name = a b " gives the key "name" and the value " a b ". A line such as "#a=1" stays
// Other, so it cannot be found as a key.
ConfigLine parseLine(const QString& text, bool inGeneral)
{
    ConfigLine line;
    line.text = text;
    const QString lead = text.trimmed();
    if (lead.startsWith(u';') || lead.startsWith(u'#'))
        return line;
    if (lead.startsWith(u'[')) {
        line.kind = LineKind::Header;
        const qsizetype close = lead.indexOf(u']');
        const QString name = lead.mid(1, close < 0 ? -1 : close - 1).trimmed();
        line.general = name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return line;
    line.kind = LineKind::Entry;
    line.general = inGeneral;
    line.key = text.left(eq).trimmed();
    line.value = text.mid(eq + 1);
    return line;
}

ConfigFile readConfigFile(const QString& path)
{
    ConfigFile file;
    QString text = QString::fromUtf8(readWholeFile(path, filecap::kSettings));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // One CRLF is enough to choose it for the whole file; write then ends every line with it, so a
    // file of mixed endings comes out uniform.
    if (text.contains(QLatin1String("\r\n")))
        file.eol = QStringLiteral("\r\n");
    // A final line break leaves an empty last row; dropping it keeps write from adding a blank
    // line at each save. An empty text gives no lines at all.
    QStringList rows = text.split(u'\n');
    if (!rows.isEmpty() && rows.constLast().isEmpty())
        rows.removeLast();
    bool inGeneral = true;  // keys before the first header count
    for (QString row : rows) {
        if (row.endsWith(u'\r'))
            row.chop(1);
        ConfigLine line = parseLine(row, inGeneral);
        // A header changes the state for the lines after it, so a second [General] further down
        // makes its keys count again.
        if (line.kind == LineKind::Header)
            inGeneral = line.general;
        file.lines.push_back(std::move(line));
    }
    return file;
}

// The line whose value counts for key: the last one.
std::optional<size_t> findEntry(const ConfigFile& file, const QString& key)
{
    std::optional<size_t> found;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const ConfigLine& l = file.lines[i];
        if (l.kind == LineKind::Entry && l.general && l.key == key)
            found = i;
    }
    return found;
}

// Where new keys go: after the last line of the [General] section or of the
// keys before the first header; nullopt when the file has neither, and a
// [General] header has to come first.
std::optional<size_t> insertionPoint(const ConfigFile& file)
{
    const auto& lines = file.lines;
    size_t start = 0;
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Header && lines[i].general) {
            start = i + 1;
            found = true;
            break;
        }
    }
    // Under a [General] header with nothing below it, new keys go directly after the header. Blank
    // lines at the end of the section do not move the point, so for "[General]", "a=1", "", "[X]"
    // it is 2 and the blank line still parts the sections.
    std::optional<size_t> after = found ? std::optional<size_t>(start) : std::nullopt;
    for (size_t i = start; i < lines.size() && lines[i].kind != LineKind::Header; ++i) {
        // Without a [General] header, comments alone before the first header are not enough; only
        // an entry there makes the spot count.
        if (lines[i].kind == LineKind::Entry)
            found = true;
        if (!lines[i].text.trimmed().isEmpty())
            after = i + 1;
    }
    return found ? after : std::nullopt;
}

// The value of c as a digit of that base, or -1.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < base ? d : -1;
}

bool isHex(QChar c)
{
    return digitValue(c, 16) >= 0;
}

// QSettings' escapes. Inside quotes the writer used every C escape; outside
// them only "\\" and "\"" can have come from it (a value needing more was
// quoted), so a plain value such as a path with "\t" in it is not taken for
// one. Nothing when text is not such a string: then it is plain.
std::optional<QString> unescape(QStringView text, bool quoted)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        const QChar e = text[i];
        if (e == u'\\' || e == u'"') {
            out += e;
            continue;
        }
        if (!quoted)
            return std::nullopt;
        static const char16_t named[][2] = {{u'a', u'\a'}, {u'b', u'\b'},  {u'f', u'\f'},
                                            {u'n', u'\n'}, {u'r', u'\r'},  {u't', u'\t'},
                                            {u'v', u'\v'}, {u'\'', u'\''}, {u'?', u'?'}};
        bool done = false;
        for (const auto& n : named) {
            if (e == QChar(n[0])) {
                out += QChar(n[1]);
                done = true;
            }
        }
        if (done)
            continue;
        // What is left is a number: "\x41" starts its digits after the x, "\101" at e itself, and
        // both give 65, "A". The run takes every digit that follows, which is why quotedForm must
        // guard the character after a hex escape.
        const int base = e == u'x' ? 16 : 8;
        if (base == 8 && digitValue(e, 8) < 0)
            return std::nullopt;
        uint code = 0;
        qsizetype j = base == 16 ? i + 1 : i;
        const qsizetype first = j;
        for (; j < text.size() && digitValue(text[j], base) >= 0; ++j) {
            code = code * uint(base) + uint(digitValue(text[j], base));
            if (code > 0xFFFF)
                return std::nullopt;
        }
        if (j == first)
            return std::nullopt;
        out += QChar(char16_t(code));
        i = j - 1;
    }
    return out;
}

// The quoted form QSettings wrote, which always reads back exactly.
QString quotedForm(const QString& value)
{
    QString out = QStringLiteral("\"");
    // decodeValue drops one "@" from a leading "@@", so a value starting with "@" gets one more
    // here.
    if (value.startsWith(u'@'))
        out += u'@';
    bool hexMayFollow = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // After a hex escape a plain hex digit would be read as part of the number: character 1
        // followed by "A" is written "\x1\x41", since "\x1A" would read as character 26. The flag
        // stays set, as the digit is now a hex escape too.
        if (hexMayFollow && isHex(c)) {
            out += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        hexMayFollow = false;
        switch (u) {
        case u'\\':
        case u'"':
            out += u'\\';
            out += c;
            break;
        case u'\a':
            out += QLatin1String("\\a");
            break;
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\v':
            out += QLatin1String("\\v");
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                out += QStringLiteral("\\x") + QString::number(u, 16);
                hexMayFollow = true;
            } else {
                out += c;
            }
        }
    }
    return out + u'"';
}

QString missingMessage(const QString& file, const QString& key)
{
    // The two-argument arg fills both places in one pass, so a "%2" within the path is not
    // replaced.
    return QStringLiteral("配置文件“%1”中缺少设置 %2，请重新安装！").arg(file, key);
}

QString emptyMessage(const QString& file, const QString& key)
{
    return QStringLiteral("配置文件“%1”中的设置 %2 为空，请重新安装！").arg(file, key);
}

}  // namespace

ProgramConfig::ProgramConfig(QString filePath, std::vector<ConfigSetting> table)
    : m_filePath(std::move(filePath)), m_table(std::move(table))
{
}

const ConfigSetting& ProgramConfig::find(const QString& key) const
{
    for (const auto& s : m_table) {
        if (s.key == key)
            return s;
    }
    throw std::invalid_argument("unknown configuration setting: " + key.toStdString());
}

QString ProgramConfig::decodeValue(const QString& text)
{
    std::optional<QString> old;
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) {
        old = unescape(QStringView(text).mid(1, text.size() - 2), true);
    } else if (text.contains(u'\\')) {
        // The writer quoted every value holding these or with blanks at an end.
        const bool quotable = text.contains(u',') || text.contains(u';') || text.contains(u'=')
                              || text.startsWith(u' ') || text.endsWith(u' ');
        if (!quotable)
            old = unescape(text, false);
    }
    // A failed unescape leaves the text as it stands, including any quotes around it; this is how
    // C:\temp stays a path.
    QString value = old ? *old : text;
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}

QString ProgramConfig::encodeValue(const QString& value)
{
    // Plain text is used whenever it reads back unchanged. The value \\srv would read back as
    // \srv, so it is written in quotes as "\\\\srv". Line breaks are tested apart, because
    // decodeValue would return them unchanged although readConfigFile splits the text at them.
    if (!value.contains(u'\n') && !value.contains(u'\r') && decodeValue(value) == value)
        return value;
    return quotedForm(value);
}

QString ProgramConfig::value(const QString& key) const
{
    const ConfigSetting& s = find(key);
    const ConfigFile file = readConfigFile(m_filePath);
    if (const auto i = findEntry(file, s.key))
        return decodeValue(file.lines[*i].value);
    return s.defaultValue;
}

Result<QString> ProgramConfig::requiredValue(const QString& key) const
{
    const ConfigSetting& s = find(key);
    const ConfigFile file = readConfigFile(m_filePath);
    const auto i = findEntry(file, s.key);
    if (!i)
        return Error{1, missingMessage(m_filePath, s.key)};
    QString v = decodeValue(file.lines[*i].value);
    // Tested after decoding, so a pair of quotes with nothing between them counts as empty too.
    if (v.isEmpty())
        return Error{2, emptyMessage(m_filePath, s.key)};
    return v;
}

Status ProgramConfig::checkRequired() const
{
    for (const auto& s : m_table) {
        if (s.presence != ConfigSetting::Required)
            continue;
        const auto v = requiredValue(s.key);
        if (!v)
            return v.error();
    }
    return {};
}

bool ProgramConfig::writeAll(const std::vector<ConfigSetting>& overrides) const
{
    return write(overrides, false);
}

bool ProgramConfig::writeMissing(const std::vector<ConfigSetting>& values) const
{
    return write(values, true);
}

bool ProgramConfig::write(const std::vector<ConfigSetting>& values, bool onlyMissing) const
{
    ConfigFile file = readConfigFile(m_filePath);
    std::vector<ConfigLine> added;
    // The table drives the loop, so a value given for a key outside it is ignored; of two given
    // for the same key the last wins.
    for (const auto& s : m_table) {
        QString v = s.defaultValue;
        for (const auto& o : values) {
            if (o.key == s.key)
                v = o.defaultValue;
        }
        const QString line = s.key + u'=' + encodeValue(v);
        const auto at = findEntry(file, s.key);
        if (!at) {
            added.push_back(parseLine(line, true));
            continue;
        }
        if (onlyMissing) {
            // An existing value gives way only when it is empty, the setting is required and there
            // is something to put in: "code=" becomes "code=7" if values holds 7 for it, and stays
            // as it is if v is empty too.
            const bool emptyRequired =
                s.presence == ConfigSetting::Required && decodeValue(file.lines[*at].value).isEmpty();
            if (!emptyRequired || v.isEmpty())
                continue;
        }
        file.lines[*at] = parseLine(line, true);
    }
    if (!added.empty()) {
        auto at = insertionPoint(file);
        if (!at) {
            // The header goes to the very top with the new keys below it, and a blank line parts
            // them from the old content.
            added.insert(added.begin(), parseLine(QStringLiteral("[General]"), true));
            if (!file.lines.empty())
                added.push_back(ConfigLine{});
            at = 0;
        }
        file.lines.insert(file.lines.begin() + std::ptrdiff_t(*at), added.begin(), added.end());
    }
    QString text;
    for (const auto& l : file.lines)
        text += l.text + file.eol;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    return writeWholeFile(m_filePath, text.toUtf8());
}

}  // namespace platform
