// Reads RTF as the rich-text boxes and word processors write it. The parser
// walks the bytes once, keeps a stack of group states and hands text runs and
// paragraph ends to a sink: one builds a QTextDocument, one collects plain text.
#include "platform/RichText.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// Deeper groups share their parent's state, so nesting costs no memory.
constexpr int kMaxDepth = 512;
constexpr int kMaxWordLength = 32;
constexpr int kMaxIndentTwips = 31680;  // 22 inches
constexpr int kMaxHalfPoints = 3276;
// Qt's document layout (Qt 6.4) takes a document without pages as one page
// that ends 2^23 pixels down (QFIXED_MAX); a line laid out across that end
// can wait for a next page that never comes (lines of 60, 100 and 908 points
// did), and the box showing the document hangs for good. 1638-point text
// reaches the end in a few thousand lines. The reader therefore bounds the
// height the document can take in the narrowest box that shows rich text,
// and shrinks the fonts of a document whose bound passes half the limit (the
// other half is for what the bound leaves out: shaping, fallback faces with
// taller lines), down to 1 point. The bound is taken in two steps: every
// character on a line of its own (cheap, and enough for all but the longest
// documents), then, past the limit, lines as the characters' own widths fill
// them.
constexpr double kMostLayoutHeight = 1 << 22;
// The narrowest box that shows rich text is 4410 twips (294 pixels) wide,
// Quillex's question box of the evaluation window; less its frame, a scroll
// bar and the document's margins, its lines are some 265 pixels long.
constexpr double kNarrowestLine = 240;
// The most a tab advances: to the next default tab stop.
constexpr double kTabStop = 80;

enum class Dest : std::uint8_t { Body, FontTable, ColorTable };

struct CharProps {
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 0;  // 0: not given
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps&) const = default;
};

// Which characters the text that follows holds: single-byte after \loch or
// \hich, double-byte after \dbch. Word processors write the formats of
// double-byte text as associated properties (\af, \afs, \ab, \ai) after
// \dbch, and those of right-to-left scripts after \rtlch.
enum class RunKind : std::uint8_t { SingleByte, DoubleByte };

// What associated properties set for double-byte runs, over the run's own.
struct DoubleByteProps {
    int font = -1;  // -1: the run's font
    int halfPoints = 0;  // 0: the run's size
    std::optional<bool> bold;
    std::optional<bool> italic;
};

struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int leftIndent = 0;  // twips
    int firstIndent = 0;
    int rightIndent = 0;
};

struct Group {
    Dest dest = Dest::Body;
    CharProps chr;
    DoubleByteProps doubleByte;
    RunKind runKind = RunKind::SingleByte;
    bool rightToLeft = false;  // after \rtlch, until \ltrch
    ParaProps para;
    int uc = 1;
};

struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0;
};

struct Tables {
    std::map<int, FontEntry> fonts;
    QList<QColor> colors;
    int defaultFont = 0;
    int ansiCodePage = 1252;

    const FontEntry* font(int id) const
    {
        const auto it = fonts.find(id);
        return it == fonts.end() ? nullptr : &it->second;
    }
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void text(const QString& s, const CharProps& chr) = 0;
    // Sets the format of the paragraph being written.
    virtual void setParagraph(const ParaProps& para) = 0;
    virtual void newParagraph() = 0;
    // True once the sink has seen all it needs: the parser reads no further.
    virtual bool full() const { return false; }
};

enum class Kw {
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, FontTbl, ColorTbl, SkipDest,
    F, FCharset, Cpg, Red, Green, Blue,
    Fs, B, I, Ul, UlNone, Strike, Cf, Bg, Plain,
    Loch, Hich, Dbch, Rtlch, Ltrch, Af, Afs, Ab, Ai,
    Pard, Ql, Qc, Qr, Qj, Li, Fi, Ri,
    Par, Line, Tab, U, Uc, Char,
};

struct KwInfo {
    Kw kw;
    char16_t ch = 0;  // for Kw::Char
};

const std::unordered_map<std::string_view, KwInfo>& keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t{
            {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}},
            {"fonttbl", {Kw::FontTbl}}, {"colortbl", {Kw::ColorTbl}},
            {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
            {"fs", {Kw::Fs}}, {"b", {Kw::B}}, {"i", {Kw::I}},
            {"ul", {Kw::Ul}}, {"ulnone", {Kw::UlNone}},
            {"strike", {Kw::Strike}}, {"striked", {Kw::Strike}},
            {"cf", {Kw::Cf}}, {"cb", {Kw::Bg}}, {"highlight", {Kw::Bg}}, {"plain", {Kw::Plain}},
            {"loch", {Kw::Loch}}, {"hich", {Kw::Hich}}, {"dbch", {Kw::Dbch}},
            {"rtlch", {Kw::Rtlch}}, {"ltrch", {Kw::Ltrch}},
            {"af", {Kw::Af}}, {"afs", {Kw::Afs}}, {"ab", {Kw::Ab}}, {"ai", {Kw::Ai}},
            {"pard", {Kw::Pard}}, {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}}, {"li", {Kw::Li}}, {"fi", {Kw::Fi}}, {"ri", {Kw::Ri}},
            {"par", {Kw::Par}}, {"sect", {Kw::Par}}, {"page", {Kw::Par}}, {"row", {Kw::Par}},
            {"line", {Kw::Line}}, {"tab", {Kw::Tab}}, {"cell", {Kw::Tab}}, {"nestcell", {Kw::Tab}},
            {"u", {Kw::U}}, {"uc", {Kw::Uc}},
            {"emdash", {Kw::Char, 0x2014}}, {"endash", {Kw::Char, 0x2013}},
            {"emspace", {Kw::Char, 0x2003}}, {"enspace", {Kw::Char, 0x2002}},
            {"qmspace", {Kw::Char, 0x2005}}, {"bullet", {Kw::Char, 0x2022}},
            {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}},
        };
        for (const char* w : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                              "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                              "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, KwInfo{Kw::Ul});
        // Destinations whose content is never shown, also when written without \*.
        for (const char* w :
             {"stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
              "fldinst", "nonshppict", "shp", "shpgrp", "do", "xe", "tc", "txe", "pn", "pntxta",
              "pntxtb", "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl",
              "generator", "template", "themedata", "colorschememapping", "latentstyles",
              "datastore", "xmlnstbl", "mmathPr", "private", "bkmkstart", "bkmkend", "atnid",
              "atnauthor", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
              "pgdsctbl", "picprop", "blipuid"})
            t.emplace(w, KwInfo{Kw::SkipDest});
        return t;
    }();
    return table;
}

int codePageForCharset(int charset, int ansiCodePage)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return ansiCodePage;
    }
}

QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 936: return QByteArrayLiteral("GBK");
    case 950: return QByteArrayLiteral("Big5");
    case 932: return QByteArrayLiteral("windows-31j");
    case 949: return QByteArrayLiteral("windows-949");
    case 437: return QByteArrayLiteral("IBM437");
    case 850: return QByteArrayLiteral("ibm-850");
    case 10000: return QByteArrayLiteral("macintosh");
    case 54936: return QByteArrayLiteral("GB18030");
    case 65001: return QByteArrayLiteral("UTF-8");
    default: break;
    }
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return {};
}

// Characters that would break a paragraph or a frame inside a QTextDocument.
bool isUnsafeChar(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7F || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC;
}

QString withoutUnsafeChars(const QString& s)
{
    if (std::none_of(s.cbegin(), s.cend(), [](QChar c) { return isUnsafeChar(c.unicode()); }))
        return s;
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c.unicode() == 0x2029)
            out += QChar(QChar::LineSeparator);
        else if (!isUnsafeChar(c.unicode()))
            out += c;
    }
    return out;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    // literalUtf8: bytes >= 0x80 outside escapes are UTF-8 (the RTF came as a QString).
    Parser(const QByteArray& input, bool literalUtf8)
        : m_pos(input.constData()), m_end(input.constData() + input.size()), m_literalUtf8(literalUtf8)
    {
        while (m_pos < m_end && *m_pos != '{')
            ++m_pos;
        m_groups.emplace_back();
    }

    const Tables& tables() const { return m_tables; }

    void run(Sink& sink)
    {
        m_sink = &sink;
        while (m_pos < m_end && !m_done && !sink.full()) {
            switch (*m_pos) {
            case '{': ++m_pos; openGroup(); break;
            case '}': ++m_pos; closeGroup(); break;
            case '\\': ++m_pos; escape(); break;
            default: textRun(); break;
            }
        }
        if (!m_done)
            finish();
    }

private:
    struct Word {
        std::string_view name;
        bool hasParam = false;
        int param = 0;
    };

    Group& cur() { return m_groups.back(); }
    int depth() const { return int(m_groups.size()) - 1 + m_overflow; }

    void openGroup()
    {
        flushBytes();
        m_ucSkip = 0;
        if (int(m_groups.size()) - 1 >= kMaxDepth) {
            ++m_overflow;
        } else {
            const Group copy = m_groups.back();
            m_groups.push_back(copy);
        }
    }

    void closeGroup()
    {
        flushBytes();
        m_ucSkip = 0;
        if (depth() <= 1) {
            // The document's own group ends; whatever follows is not part of it.
            finish();
            m_done = true;
            return;
        }
        popGroup();
    }

    void popGroup()
    {
        if (m_overflow > 0)
            --m_overflow;
        else if (m_groups.size() > 1)
            m_groups.pop_back();
    }

    // A trailing paragraph mark closes the last paragraph rather than opening an empty one.
    void finish()
    {
        flushBytes();
        if (!m_pendingBreak)
            m_sink->setParagraph(cur().para);
    }

    Word readWord()
    {
        Word w;
        const char* start = m_pos;
        while (m_pos < m_end && isLetter(*m_pos))
            ++m_pos;
        if (m_pos - start <= kMaxWordLength)
            w.name = std::string_view(start, std::size_t(m_pos - start));
        bool negative = false;
        if (m_pos + 1 < m_end && *m_pos == '-' && isDigit(m_pos[1])) {
            negative = true;
            ++m_pos;
        }
        if (m_pos < m_end && isDigit(*m_pos)) {
            w.hasParam = true;
            std::int64_t value = 0;
            while (m_pos < m_end && isDigit(*m_pos)) {
                value = std::min<std::int64_t>(value * 10 + (*m_pos - '0'), 2000000000);
                ++m_pos;
            }
            w.param = int(negative ? -value : value);
        }
        if (m_pos < m_end && *m_pos == ' ')
            ++m_pos;
        return w;
    }

    void escape()
    {
        if (m_pos >= m_end)
            return;
        const char c = *m_pos;
        if (isLetter(c)) {
            handleWord(readWord());
            return;
        }
        ++m_pos;
        if (c == '\'') {
            hexEscape();
            return;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        flushBytes();
        switch (c) {
        case '\\':
        case '{':
        case '}':
            handleText(&c, &c + 1);
            break;
        case '~': emitText(QString(QChar(0x00A0))); break;
        case '_': emitText(QString(QChar(0x2011))); break;
        case '*':
            if (depth() >= 2)
                skipGroup();
            break;
        case '\r':
        case '\n': paragraphBreak(); break;
        default: break;
        }
    }

    void hexEscape()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_end && hexValue(*m_pos) >= 0) {
            value = value * 16 + hexValue(*m_pos);
            ++m_pos;
            ++digits;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (digits == 0 || cur().dest == Dest::ColorTable)
            return;
        startBytes(currentCodePage());
        m_bytes += char(value);
    }

    void textRun()
    {
        const char* start = m_pos;
        while (m_pos < m_end && *m_pos != '{' && *m_pos != '}' && *m_pos != '\\')
            ++m_pos;
        handleText(start, m_pos);
    }

    void handleText(const char* begin, const char* end)
    {
        const Dest dest = cur().dest;
        if (dest == Dest::ColorTable) {
            for (const char* p = begin; p < end; ++p) {
                if (*p == ';')
                    commitColor();
            }
            return;
        }
        bool started = false;
        for (const char* p = begin; p < end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '\r' || c == '\n')
                continue;
            if (c >= 0x80 && m_literalUtf8) {
                p = literalUtf8Char(p, end) - 1;
                started = false;
                continue;
            }
            if (m_ucSkip > 0) {
                --m_ucSkip;
                continue;
            }
            if (dest == Dest::FontTable && c == ';') {
                flushBytes();
                m_fontNameDone = true;
                continue;
            }
            if (c < 0x20 && c != '\t')
                continue;
            if (!started) {
                startBytes(currentCodePage());
                started = true;
            }
            m_bytes += char(c);
        }
    }

    // One UTF-8 sequence from p; returns where it ends.
    const char* literalUtf8Char(const char* p, const char* end)
    {
        const char* q = p + 1;
        while (q < end && (static_cast<unsigned char>(*q) & 0xC0) == 0x80)
            ++q;
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return q;
        }
        flushBytes();
        emitText(QString::fromUtf8(p, q - p));
        return q;
    }

    void startBytes(int codePage)
    {
        if (codePage != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = codePage;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = decode(m_bytes, m_bytesCodePage);
        m_bytes.clear();
        emitText(text);
    }

    QString decode(const QByteArray& bytes, int codePage)
    {
        if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return QString::fromLatin1(bytes);
        auto it = m_decoders.find(codePage);
        if (it == m_decoders.end()) {
            const QByteArray name = converterName(codePage);
            it = m_decoders.try_emplace(codePage, name.isEmpty() ? QStringDecoder() : QStringDecoder(name.constData())).first;
        }
        QStringDecoder& decoder = it->second;
        if (!decoder.isValid())
            return QString::fromLatin1(bytes);
        decoder.resetState();
        return decoder.decode(bytes);
    }

    void emitText(const QString& text)
    {
        switch (cur().dest) {
        case Dest::Body:
            if (m_pendingBreak) {
                m_sink->newParagraph();
                m_pendingBreak = false;
            }
            m_sink->text(withoutUnsafeChars(text), textProps());
            break;
        case Dest::FontTable:
            if (m_fontEntry && !m_fontNameDone)
                m_tables.fonts[*m_fontEntry].name += text;
            break;
        case Dest::ColorTable: break;
        }
    }

    void paragraphBreak()
    {
        if (cur().dest != Dest::Body)
            return;
        if (m_pendingBreak)
            m_sink->newParagraph();
        m_sink->setParagraph(cur().para);
        m_pendingBreak = true;
    }

    int currentCodePage() const
    {
        const Group& g = m_groups.back();
        std::optional<int> id;
        if (g.dest == Dest::FontTable) {
            id = m_fontEntry;
        } else {
            // A double-byte run is in the code page of its own font.
            const int font = textProps().font;
            id = font >= 0 ? font : m_tables.defaultFont;
        }
        if (id) {
            if (const FontEntry* f = m_tables.font(*id)) {
                if (f->codePage > 0)
                    return f->codePage;
                if (f->charset >= 0)
                    return codePageForCharset(f->charset, m_tables.ansiCodePage);
            }
        }
        return m_tables.ansiCodePage;
    }

    // Skips the rest of the current group, its closing brace included.
    void skipGroup()
    {
        int level = 1;
        while (m_pos < m_end) {
            const char c = *m_pos++;
            if (c == '\\') {
                if (m_pos >= m_end)
                    break;
                if (isLetter(*m_pos)) {
                    const Word w = readWord();
                    if (w.name == "bin" && w.hasParam)
                        skipBinary(w.param);
                } else {
                    ++m_pos;
                }
            } else if (c == '{') {
                ++level;
            } else if (c == '}' && --level == 0) {
                popGroup();
                return;
            }
        }
    }

    void skipBinary(int count)
    {
        if (count > 0)
            m_pos += std::min<std::ptrdiff_t>(count, m_end - m_pos);
    }

    void commitColor()
    {
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_tables.colors.append(QColor());
        else
            m_tables.colors.append(QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
        m_red = m_green = m_blue = -1;
    }

    static int clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static bool isOn(const Word& w) { return !w.hasParam || w.param != 0; }

    // Which properties a character word sets. An associated word (\ab, \afs)
    // sets those of the characters the run holds: the double-byte ones after
    // \dbch, the run's own after \loch or \hich; after \rtlch those of
    // right-to-left scripts, which these texts do not hold. A word for the
    // run's own property that comes after \dbch sets it for the double-byte
    // characters too, so that the last word counts for them.
    struct Targets {
        bool run = false;
        bool doubleByte = false;
    };
    static Targets targets(const Group& g, bool associated)
    {
        if (associated && g.rightToLeft)
            return {};
        const bool doubleByte = g.runKind == RunKind::DoubleByte;
        return {!associated || !doubleByte, doubleByte};
    }

    static void setFont(Group& g, int font, bool associated)
    {
        const Targets t = targets(g, associated);
        if (t.run)
            g.chr.font = font;
        if (t.doubleByte)
            g.doubleByte.font = font;
    }

    void handleWord(const Word& w)
    {
        if (w.name == "bin") {
            if (m_ucSkip > 0)
                --m_ucSkip;
            if (w.hasParam)
                skipBinary(w.param);
            return;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        flushBytes();
        const auto it = keywords().find(w.name);
        if (it == keywords().end())
            return;
        Group& g = cur();
        const Dest dest = g.dest;
        CharProps& chr = g.chr;
        ParaProps& para = g.para;
        switch (it->second.kw) {
        case Kw::Ansi: m_tables.ansiCodePage = 1252; break;
        case Kw::Mac: m_tables.ansiCodePage = 10000; break;
        case Kw::Pc: m_tables.ansiCodePage = 437; break;
        case Kw::Pca: m_tables.ansiCodePage = 850; break;
        case Kw::AnsiCpg:
            if (w.param > 0)
                m_tables.ansiCodePage = w.param;
            break;
        case Kw::Deff:
            if (w.param >= 0)
                m_tables.defaultFont = w.param;
            break;
        case Kw::FontTbl:
            if (depth() >= 2) {
                g.dest = Dest::FontTable;
                m_fontEntry.reset();
            }
            break;
        case Kw::ColorTbl:
            if (depth() >= 2) {
                g.dest = Dest::ColorTable;
                m_red = m_green = m_blue = -1;
            }
            break;
        case Kw::SkipDest:
            if (depth() >= 2)
                skipGroup();
            break;
        case Kw::F:
            if (!w.hasParam || w.param < 0)
                break;
            if (dest == Dest::FontTable) {
                m_fontEntry = w.param;
                m_tables.fonts[w.param] = FontEntry{};
                m_fontNameDone = false;
            } else {
                setFont(g, w.param, false);
            }
            break;
        case Kw::FCharset:
            if (dest == Dest::FontTable && m_fontEntry)
                m_tables.fonts[*m_fontEntry].charset = w.param;
            break;
        case Kw::Cpg:
            if (dest == Dest::FontTable && m_fontEntry)
                m_tables.fonts[*m_fontEntry].codePage = w.param;
            break;
        case Kw::Red: m_red = clamp(w.param, 0, 255); break;
        case Kw::Green: m_green = clamp(w.param, 0, 255); break;
        case Kw::Blue: m_blue = clamp(w.param, 0, 255); break;
        case Kw::Fs:
        case Kw::Afs: {
            const Targets t = targets(g, it->second.kw == Kw::Afs);
            const int halfPoints = w.hasParam ? clamp(w.param, 0, kMaxHalfPoints) : 24;
            if (t.run)
                chr.halfPoints = halfPoints;
            if (t.doubleByte)
                g.doubleByte.halfPoints = halfPoints;
            break;
        }
        case Kw::B:
        case Kw::Ab: {
            const Targets t = targets(g, it->second.kw == Kw::Ab);
            if (t.run)
                chr.bold = isOn(w);
            if (t.doubleByte)
                g.doubleByte.bold = isOn(w);
            break;
        }
        case Kw::I:
        case Kw::Ai: {
            const Targets t = targets(g, it->second.kw == Kw::Ai);
            if (t.run)
                chr.italic = isOn(w);
            if (t.doubleByte)
                g.doubleByte.italic = isOn(w);
            break;
        }
        case Kw::Ul: chr.underline = isOn(w); break;
        case Kw::UlNone: chr.underline = false; break;
        case Kw::Strike: chr.strike = isOn(w); break;
        case Kw::Cf: chr.fg = std::max(w.param, 0); break;
        case Kw::Bg: chr.bg = std::max(w.param, 0); break;
        case Kw::Plain:
            chr = CharProps{};
            g.doubleByte = DoubleByteProps{};
            g.runKind = RunKind::SingleByte;
            g.rightToLeft = false;
            break;
        case Kw::Loch:
        case Kw::Hich: g.runKind = RunKind::SingleByte; break;
        case Kw::Dbch: g.runKind = RunKind::DoubleByte; break;
        case Kw::Rtlch: g.rightToLeft = true; break;
        case Kw::Ltrch: g.rightToLeft = false; break;
        case Kw::Af:
            if (dest != Dest::FontTable && w.hasParam && w.param >= 0)
                setFont(g, w.param, true);
            break;
        case Kw::Pard: para = ParaProps{}; break;
        case Kw::Ql: para.align = Qt::AlignLeft; break;
        case Kw::Qc: para.align = Qt::AlignHCenter; break;
        case Kw::Qr: para.align = Qt::AlignRight; break;
        case Kw::Qj: para.align = Qt::AlignJustify; break;
        case Kw::Li: para.leftIndent = clamp(w.param, -kMaxIndentTwips, kMaxIndentTwips); break;
        case Kw::Fi: para.firstIndent = clamp(w.param, -kMaxIndentTwips, kMaxIndentTwips); break;
        case Kw::Ri: para.rightIndent = clamp(w.param, -kMaxIndentTwips, kMaxIndentTwips); break;
        case Kw::Par: paragraphBreak(); break;
        case Kw::Line: emitText(QString(QChar(QChar::LineSeparator))); break;
        case Kw::Tab: emitText(QStringLiteral("\t")); break;
        case Kw::Char: emitText(QString(QChar(it->second.ch))); break;
        case Kw::U:
            if (w.hasParam) {
                const int unit = w.param < 0 ? w.param + 65536 : w.param;
                if (unit > 0 && unit <= 0xFFFF)
                    emitText(QString(QChar(char16_t(unit))));
                m_ucSkip = g.uc;
            }
            break;
        case Kw::Uc: g.uc = clamp(w.param, 0, 255); break;
        }
    }

    // The properties of text written now: after \dbch, the double-byte ones
    // over the run's own.
    CharProps textProps() const
    {
        const Group& g = m_groups.back();
        CharProps chr = g.chr;
        if (g.runKind != RunKind::DoubleByte)
            return chr;
        const DoubleByteProps& d = g.doubleByte;
        // A font missing from the table (word processors write such) leaves the run's own.
        if (d.font >= 0 && m_tables.font(d.font))
            chr.font = d.font;
        if (d.halfPoints > 0)
            chr.halfPoints = d.halfPoints;
        chr.bold = d.bold.value_or(chr.bold);
        chr.italic = d.italic.value_or(chr.italic);
        return chr;
    }

    const char* m_pos = nullptr;
    const char* m_end = nullptr;
    const bool m_literalUtf8;
    Sink* m_sink = nullptr;
    Tables m_tables;
    std::vector<Group> m_groups;
    int m_overflow = 0;
    bool m_done = false;
    bool m_pendingBreak = false;
    int m_ucSkip = 0;
    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    std::map<int, QStringDecoder> m_decoders;
    std::optional<int> m_fontEntry;
    bool m_fontNameDone = false;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
};

class PlainTextSink final : public Sink {
public:
    void text(const QString& s, const CharProps&) override
    {
        if (!s.contains(QChar(QChar::LineSeparator))) {
            m_out += s;
            return;
        }
        QString copy = s;
        m_out += copy.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    }
    void setParagraph(const ParaProps&) override {}
    void newParagraph() override { m_out += QLatin1String("\r\n"); }

    QString result() const { return m_out; }

private:
    QString m_out;
};

// Counts what PlainTextSink would write, each line break and paragraph end as
// CR LF, until either bound is passed.
class TextBoundsSink final : public Sink {
public:
    TextBoundsSink(qsizetype mostChars, qsizetype mostLineEnds) : m_mostChars(mostChars), m_mostLineEnds(mostLineEnds)
    {
    }

    void text(const QString& s, const CharProps&) override
    {
        const qsizetype breaks = s.count(QChar(QChar::LineSeparator));
        m_chars += s.size() + breaks;
        m_lineEnds += breaks;
    }
    void setParagraph(const ParaProps&) override {}
    void newParagraph() override
    {
        m_chars += 2;
        ++m_lineEnds;
    }
    bool full() const override { return !within(); }

    bool within() const { return m_chars <= m_mostChars && m_lineEnds <= m_mostLineEnds; }

private:
    const qsizetype m_mostChars;
    const qsizetype m_mostLineEnds;
    qsizetype m_chars = 0;
    qsizetype m_lineEnds = 0;
};

// A run's face as the document shows it: the font table's family (the
// document's default face when the table names none), its size, bold, italic.
QFont runFont(const Tables& tables, const CharProps& chr, const QFont& defaultFont, double defaultPoints)
{
    QFont font = defaultFont;
    if (const FontEntry* f = tables.font(chr.font >= 0 ? chr.font : tables.defaultFont)) {
        const QString name = f->name.trimmed();
        if (!name.isEmpty())
            font.setFamilies(QStringList{name});
    }
    font.setPointSizeF(chr.halfPoints > 0 ? chr.halfPoints / 2.0 : defaultPoints);
    font.setBold(chr.bold);
    font.setItalic(chr.italic);
    return font;
}

// How wide each character shows in the face of its run, measured once per
// face and character, in whatever face the character falls back to.
class Advances {
public:
    Advances(const Tables& tables, const QFont& defaultFont, double defaultPoints)
        : m_tables(tables), m_defaultFont(defaultFont), m_defaultPoints(defaultPoints)
    {
    }

    // Makes the run's face the one of() measures in.
    void setRun(const CharProps& chr)
    {
        if (m_face && chr == m_faceProps)
            return;
        const QFont font = runFont(m_tables, chr, m_defaultFont, m_defaultPoints);
        auto it = m_faces.find(font.key());
        if (it == m_faces.end())
            it = m_faces.emplace(font.key(), Face{QFontMetricsF(font), {}}).first;
        m_face = &it->second;
        m_faceProps = chr;
    }

    double of(char32_t c)
    {
        if (c == u'\t')
            return kTabStop;
        const auto it = m_face->widths.constFind(c);
        if (it != m_face->widths.cend())
            return *it;
        const double width = std::max(0.0, m_face->metrics.horizontalAdvance(QString::fromUcs4(&c, 1)));
        m_face->widths.insert(c, width);
        return width;
    }

private:
    struct Face {
        QFontMetricsF metrics;
        QHash<char32_t, double> widths;
    };

    const Tables& m_tables;
    const QFont m_defaultFont;
    const double m_defaultPoints;
    std::map<QString, Face> m_faces;
    Face* m_face = nullptr;
    CharProps m_faceProps;
};

// A bound of the height the document takes when laid out in the narrowest
// box. Without advances every character counts as a line of its own. With
// them a stretch of text between line ends takes fewer than
// 1 + 2 * width / (line - widest character) lines, and never more lines than
// it has characters: a line ends only where the next word or character would
// not fit, so any two lines in a row hold more than a line's length less one
// character. Each of its lines counts as tall as twice the pixel size of its
// largest type.
class HeightSink final : public Sink {
public:
    HeightSink(double defaultPoints, Advances* advances)
        : m_defaultPoints(defaultPoints), m_advances(advances)
    {
        m_tallest = lineHeight(m_last);
    }

    void text(const QString& s, const CharProps& chr) override
    {
        m_last = chr;
        const double height = lineHeight(chr);
        m_eachOnALine += double(s.size()) * height;
        m_tallest = std::max(m_tallest, height);
        if (!m_advances)
            return;
        m_advances->setRun(chr);
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s.at(i).unicode();
            if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
                ++i;
            }
            if (c == QChar::LineSeparator) {
                endLines();
                m_tallest = height;
                continue;
            }
            const double advance = m_advances->of(c);
            m_width += advance;
            m_widest = std::max(m_widest, advance);
            ++m_chars;
        }
    }
    void setParagraph(const ParaProps& para) override { m_para = para; }
    void newParagraph() override
    {
        m_eachOnALine += lineHeight(m_last);
        endLines();
        m_tallest = lineHeight(m_last);
    }

    double height() const
    {
        const double eachOnALine = m_eachOnALine + lineHeight(m_last);
        return m_advances ? std::min(eachOnALine, m_filled + openLines()) : eachOnALine;
    }

private:
    double lineHeight(const CharProps& chr) const
    {
        const double points = chr.halfPoints > 0 ? chr.halfPoints / 2.0 : m_defaultPoints;
        return 2 * points * 96 / 72;
    }

    // The height of the text since the last line end.
    double openLines() const
    {
        const double indents = (std::max(0, m_para.leftIndent) + std::max(0, m_para.rightIndent)
                                + std::max(0, m_para.firstIndent))
                               / 15.0;
        const double room = kNarrowestLine - indents - m_widest;
        double lines = std::max<double>(1, double(m_chars));
        if (room > 0)
            lines = std::min(lines, std::max(1.0, std::ceil(2 * m_width / room)));
        return lines * std::max(m_tallest, lineHeight(m_last));
    }

    void endLines()
    {
        m_filled += openLines();
        m_chars = 0;
        m_width = 0;
        m_widest = 0;
    }

    const double m_defaultPoints;
    Advances* const m_advances;
    CharProps m_last;
    ParaProps m_para;
    double m_eachOnALine = 0;
    double m_filled = 0;
    qsizetype m_chars = 0;
    double m_width = 0;
    double m_widest = 0;
    double m_tallest = 0;
};

class DocumentSink final : public Sink {
public:
    // fontScale < 1: every size, the document's default one included, is
    // shrunk by it (see fontScale()).
    DocumentSink(QTextCursor& cursor, const Tables& tables, double fontScale, double defaultPoints)
        : m_cursor(cursor), m_tables(tables), m_fontScale(fontScale), m_defaultPoints(defaultPoints)
    {
        if (m_fontScale < 1) {
            // Paragraphs before any text take their height from the cursor.
            const QTextCharFormat shrunk = charFormat(CharProps{});
            m_cursor.setBlockCharFormat(shrunk);
            m_cursor.setCharFormat(shrunk);
        }
    }

    void text(const QString& s, const CharProps& chr) override
    {
        if (!m_pending.isEmpty() && !(chr == m_pendingProps))
            flush();
        m_pendingProps = chr;
        m_pending += s;
    }

    void setParagraph(const ParaProps& para) override
    {
        flush();
        QTextBlockFormat format;
        format.setAlignment(para.align);
        if (para.leftIndent != 0)
            format.setLeftMargin(para.leftIndent / 15.0);
        if (para.rightIndent != 0)
            format.setRightMargin(para.rightIndent / 15.0);
        if (para.firstIndent != 0)
            format.setTextIndent(para.firstIndent / 15.0);
        m_cursor.setBlockFormat(format);
    }

    void newParagraph() override
    {
        flush();
        m_cursor.insertBlock();
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        if (!m_haveFormat || !(m_formatProps == m_pendingProps)) {
            m_format = charFormat(m_pendingProps);
            m_formatProps = m_pendingProps;
            m_haveFormat = true;
        }
        m_cursor.insertText(m_pending, m_format);
        m_pending.clear();
    }

private:
    QTextCharFormat charFormat(const CharProps& chr) const
    {
        QTextCharFormat format;
        if (chr.bold)
            format.setFontWeight(QFont::Bold);
        if (chr.italic)
            format.setFontItalic(true);
        if (chr.underline)
            format.setFontUnderline(true);
        if (chr.strike)
            format.setFontStrikeOut(true);
        if (m_fontScale < 1) {
            const double points = chr.halfPoints > 0 ? chr.halfPoints / 2.0 : m_defaultPoints;
            format.setFontPointSize(std::max(1.0, points * m_fontScale));
        } else if (chr.halfPoints > 0) {
            format.setFontPointSize(chr.halfPoints / 2.0);
        }
        if (const FontEntry* f = m_tables.font(chr.font >= 0 ? chr.font : m_tables.defaultFont)) {
            const QString name = f->name.trimmed();
            if (!name.isEmpty())
                format.setFontFamilies(QStringList{name});
        }
        if (chr.fg >= 0 && chr.fg < m_tables.colors.size() && m_tables.colors[chr.fg].isValid())
            format.setForeground(m_tables.colors[chr.fg]);
        if (chr.bg >= 0 && chr.bg < m_tables.colors.size() && m_tables.colors[chr.bg].isValid())
            format.setBackground(m_tables.colors[chr.bg]);
        return format;
    }

    QTextCursor& m_cursor;
    const Tables& m_tables;
    const double m_fontScale;
    const double m_defaultPoints;
    QString m_pending;
    CharProps m_pendingProps;
    QTextCharFormat m_format;
    CharProps m_formatProps;
    bool m_haveFormat = false;
};

bool isAscii(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The bytes the parser reads for an RTF QString, and whether literal bytes >= 0x80 are UTF-8.
std::pair<QByteArray, bool> rtfBytes(const QString& rtf)
{
    if (isAscii(rtf))
        return {rtf.toLatin1(), false};
    return {rtf.toUtf8(), true};
}

void setPlainText(QTextDocument& doc, QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc.setPlainText(text);
}

QString decodeCodePage936(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

// What every font size is multiplied by for the document to stay within the
// layout's height.
double fontScale(const QByteArray& bytes, bool literalUtf8, const QFont& defaultFont, double defaultPoints)
{
    HeightSink eachOnALine(defaultPoints, nullptr);
    Parser(bytes, literalUtf8).run(eachOnALine);
    double height = eachOnALine.height();
    // Measuring takes the font database, which comes with a GUI application;
    // without one nothing is laid out either.
    if (height > kMostLayoutHeight && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        Parser parser(bytes, literalUtf8);
        Advances advances(parser.tables(), defaultFont, defaultPoints);
        HeightSink filled(defaultPoints, &advances);
        parser.run(filled);
        height = filled.height();
    }
    return height > kMostLayoutHeight ? kMostLayoutHeight / height : 1.0;
}

void readInto(const QByteArray& bytes, bool literalUtf8, QTextDocument& doc)
{
    const QFont font = doc.defaultFont();
    const double defaultPoints =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96 : 12;
    const double scale = fontScale(bytes, literalUtf8, font, defaultPoints);

    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    {
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        Parser parser(bytes, literalUtf8);
        DocumentSink sink(cursor, parser.tables(), scale, defaultPoints);
        parser.run(sink);
        sink.flush();
        cursor.endEditBlock();
    }
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
}

QString plainText(const QByteArray& bytes, bool literalUtf8)
{
    Parser parser(bytes, literalUtf8);
    PlainTextSink sink;
    parser.run(sink);
    return sink.result();
}

bool plainTextWithin(const QByteArray& bytes, bool literalUtf8, qsizetype mostChars, qsizetype mostLineEnds)
{
    Parser parser(bytes, literalUtf8);
    TextBoundsSink sink(mostChars, mostLineEnds);
    parser.run(sink);
    return sink.within();
}

int unitAt(const QByteArray& text, qsizetype i) { return static_cast<unsigned char>(text.at(i)); }
int unitAt(const QString& text, qsizetype i) { return text.at(i).unicode(); }

template <typename Text>
bool startsWithRtf(const Text& text)
{
    qsizetype i = 0;
    while (i < text.size() && (unitAt(text, i) == ' ' || unitAt(text, i) == '\t' || unitAt(text, i) == '\r'
                               || unitAt(text, i) == '\n'))
        ++i;
    static constexpr char kMagic[] = "{\\rtf";
    for (int k = 0; k < 5; ++k, ++i) {
        if (i >= text.size() || unitAt(text, i) != kMagic[k])
            return false;
    }
    return true;
}

}  // namespace

bool isRtf(const QByteArray& text) { return startsWithRtf(text); }

bool isRtf(const QString& text) { return startsWithRtf(text); }

void readRtf(const QByteArray& rtf, QTextDocument& doc)
{
    if (!isRtf(rtf)) {
        setPlainText(doc, decodeCodePage936(rtf));
        return;
    }
    readInto(rtf, false, doc);
}

void readRtf(const QString& rtf, QTextDocument& doc)
{
    if (!isRtf(rtf)) {
        setPlainText(doc, rtf);
        return;
    }
    const auto [bytes, literalUtf8] = rtfBytes(rtf);
    readInto(bytes, literalUtf8, doc);
}

QString rtfToPlainText(const QByteArray& rtf)
{
    if (!isRtf(rtf))
        return decodeCodePage936(rtf);
    return plainText(rtf, false);
}

QString rtfToPlainText(const QString& rtf)
{
    if (!isRtf(rtf))
        return rtf;
    const auto [bytes, literalUtf8] = rtfBytes(rtf);
    return plainText(bytes, literalUtf8);
}

bool plainTextWithin(const QString& rtf, qsizetype mostChars, qsizetype mostLineEnds)
{
    if (!isRtf(rtf))
        return rtf.size() <= mostChars && lineEnds(rtf) <= mostLineEnds;
    const auto [bytes, literalUtf8] = rtfBytes(rtf);
    return plainTextWithin(bytes, literalUtf8, mostChars, mostLineEnds);
}

qsizetype lineEnds(const QString& text)
{
    qsizetype ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        ends += isLineEnd(text.at(i));
    }
    return ends;
}

}  // namespace platform
