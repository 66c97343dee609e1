// Writes RTF the way the rich-text boxes did: \ansicpg936, fonts with charset 134,
// text outside ASCII as code page 936 escapes, \uN where code page 936 has no character.
#include "platform/RichText.h"

#include <QColor>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace platform {
namespace {

// Both the document default and each run's size are clamped to this, so a 2000 pt font is written
// as \fs3276, which is 1638 pt.
constexpr int kMaxHalfPoints = 3276;

QString defaultBoxFamily() { return QStringLiteral("宋体"); }

// Markers that Qt keeps in document text, such as U+FFFC for an inline object. Paragraph ends are
// written as \par by the callers, so U+2029 must not produce output as well.
bool isSkippedChar(char16_t c) { return c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0x2029; }

// The encoder drops a lone surrogate without reporting an error.
bool hasLoneSurrogate(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return true;
    }
    return false;
}

// Byte buffer that knows when a control word still needs its closing blank. The blank is held back
// until text follows, because a backslash or brace ends the word by itself: word("b"), word("i"),
// text("x") gives "\b\i x".
class RtfOut {
public:
    void word(const char* name)
    {
        m_out += '\\';
        m_out += name;
        m_delimit = true;
    }

    // The digits follow the name directly and the blank stays pending, so text "5" after \fs18
    // comes out as "\fs18 5" and not as size 185.
    void word(const char* name, int value)
    {
        word(name);
        m_out += QByteArray::number(value);
    }

    // Raw RTF syntax ("{", "}", line ends); never text.
    void syntax(const char* s)
    {
        // Drops the pending blank, so the string has to start with something that ends a control
        // word: a brace, semicolon, blank, line end or "?". A letter or digit would merge into the
        // word before it.
        m_out += s;
        m_delimit = false;
    }

    void text(QStringView s)
    {
        qsizetype i = 0;
        while (i < s.size()) {
            const char16_t c = s[i].unicode();
            if (c < 0x80) {
                asciiChar(char(c));
                ++i;
            } else if (c == QChar::LineSeparator) {
                word("line");
                ++i;
            } else if (c == 0x00A0) {
                put("\\~");
                ++i;
            } else if (isSkippedChar(c)) {
                ++i;
            } else {
                // Takes the longest stretch that can be encoded in one go. The stop conditions
                // must match the branches above, or a character with its own handling would be
                // passed to the encoder.
                qsizetype j = i + 1;
                while (j < s.size() && s[j].unicode() >= 0x80 && s[j] != QChar::LineSeparator
                       && s[j].unicode() != 0x00A0 && !isSkippedChar(s[j].unicode()))
                    ++j;
                nonAscii(s.mid(i, j - i));
                i = j;
            }
        }
    }

    QByteArray result() const { return m_out; }

private:
    void put(const char* s)
    {
        delimit();
        m_out += s;
    }

    void delimit()
    {
        // A reader swallows one blank after a control word, so text that begins with a space needs
        // this extra one to keep its own.
        if (m_delimit) {
            m_out += ' ';
            m_delimit = false;
        }
    }

    void asciiChar(char c)
    {
        switch (c) {
        case '\\': put("\\\\"); return;
        case '{': put("\\{"); return;
        case '}': put("\\}"); return;
        case '\t': word("tab"); return;
        default: break;
        }
        // Other control characters are dropped, line feeds included, so callers have to split text
        // into paragraphs before it gets here.
        if (c < 0x20 || c == 0x7F)
            return;
        delimit();
        m_out += c;
    }

    void nonAscii(QStringView span)
    {
        // The surrogate test comes first because the encoder would lose such a unit and still
        // report success. A failed attempt has written nothing, so the loop below can start the
        // span again without doubling text.
        if (!hasLoneSurrogate(span) && escapeEncoded(span))
            return;
        // Some character has no code page 936 form: go one by one.
        qsizetype i = 0;
        while (i < span.size()) {
            const qsizetype n = (span[i].isHighSurrogate() && i + 1 < span.size() && span[i + 1].isLowSurrogate()) ? 2 : 1;
            const QStringView ch = span.mid(i, n);
            if ((n == 1 && ch[0].isSurrogate()) || !escapeEncoded(ch)) {
                for (const QChar unit : ch) {
                    const int u = unit.unicode();
                    word("u", u > 32767 ? u - 65536 : u);
                    syntax("?");  // the fallback for readers without \u; ends the word, so no blank
                }
            }
            i += n;
        }
    }

    // A fresh encoder for each span: Qt 6.4 keeps an encoder's error flag
    // through resetState(), so a reused one would go on reporting the first
    // character it could not encode and send all later text to \uN.
    bool escapeEncoded(QStringView span)
    {
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(span);
        if (encoder.hasError() || bytes.isEmpty())
            return false;
        static constexpr char kHex[] = "0123456789abcdef";
        delimit();
        for (const char b : bytes) {
            // Unsigned, since a byte from 0x80 up could be negative as a char and would index
            // outside kHex. The bytes CB CE come out as \'cb\'ce.
            const auto v = static_cast<unsigned char>(b);
            m_out += "\\'";
            m_out += kHex[v >> 4];
            m_out += kHex[v & 0xF];
        }
        return true;
    }

    QByteArray m_out;
    bool m_delimit = false;
};

// Opens the outer group and leaves it open; the caller writes the closing brace after the body. A
// font's number is its position in the list, so the default font must come first to agree with
// \deff0.
void writeHeader(RtfOut& out, const QStringList& fonts, const QList<QColor>& colors)
{
    out.syntax("{");
    out.word("rtf1");
    out.word("ansi");
    out.word("ansicpg", 936);
    out.word("deff", 0);
    out.word("deflang", 1033);
    out.word("deflangfe", 2052);
    out.syntax("{");
    out.word("fonttbl");
    for (int i = 0; i < fonts.size(); ++i) {
        out.syntax("{");
        out.word("f", i);
        out.word("fnil");
        out.word("fcharset", 134);
        QString name = fonts[i];
        // A semicolon ends a font table entry, so one inside the name would cut it short.
        name.remove(QLatin1Char(';'));
        out.text(name);
        out.syntax(";}");
    }
    out.syntax("}\r\n");
    if (!colors.isEmpty()) {
        out.syntax("{");
        out.word("colortbl");
        // The empty first entry is colour 0, the reader's automatic colour. Listed colours
        // therefore start at 1, which colorIndex allows for.
        out.syntax(" ;");
        for (const QColor& c : colors) {
            out.word("red", c.red());
            out.word("green", c.green());
            out.word("blue", c.blue());
            out.syntax(";");
        }
        out.syntax("}\r\n");
    }
    out.word("viewkind", 4);
    out.word("uc", 1);
}

// Character formatting reduced to what is written. An invalid colour means none is set, and it
// maps to colour 0.
struct RunFormat {
    QString family;
    int halfPoints = 0;  // 0: none
    QColor fg;
    QColor bg;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

QColor brushColor(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return {};
    const QBrush brush = format.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// Fills gaps in a fragment's format from the document defaults. The table pass and the body pass
// both go through here, so every family and colour the body looks up is already in the tables.
RunFormat runFormat(const QTextCharFormat& format, const QString& defaultFamily, int defaultHalfPoints)
{
    RunFormat run;
    run.family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (run.family.isEmpty())
        run.family = defaultFamily;
    run.halfPoints = defaultHalfPoints;
    // Sizes count in half points, so 10.5 pt gives 21. The lower bound is 1 because 0 already
    // means that no size is set.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        run.halfPoints = std::clamp(qRound(format.fontPointSize() * 2), 1, kMaxHalfPoints);
    run.fg = brushColor(format, QTextFormat::ForegroundBrush);
    run.bg = brushColor(format, QTextFormat::BackgroundBrush);
    run.bold = format.fontWeight() >= QFont::DemiBold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    run.strike = format.fontStrikeOut();
    return run;
}

struct ParaFormat {
    const char* align = "ql";
    int leftIndent = 0;
    int firstIndent = 0;
    int rightIndent = 0;

    bool operator==(const ParaFormat& o) const
    {
        return qstrcmp(align, o.align) == 0 && leftIndent == o.leftIndent && firstIndent == o.firstIndent
               && rightIndent == o.rightIndent;
    }
};

ParaFormat paraFormat(const QTextBlockFormat& format)
{
    ParaFormat para;
    const Qt::Alignment h = format.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        para.align = "qc";
    else if (h & (Qt::AlignRight | Qt::AlignTrailing))
        para.align = "qr";
    else if (h & Qt::AlignJustify)
        para.align = "qj";
    // RTF indents are in twips, 1440 to the inch, so a factor of 15 treats the margins as 96 units
    // to the inch: a margin of 40 becomes \li600.
    para.leftIndent = qRound(format.leftMargin() * 15);
    para.firstIndent = qRound(format.textIndent() * 15);
    para.rightIndent = qRound(format.rightMargin() * 15);
    return para;
}

// Makes two passes over the document, one for the tables and one for the body. Output and tables
// build up in the members, so an instance serves for one write() call, and the document must
// outlive it.
class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument& doc) : m_doc(doc)
    {
        const QFont font = doc.defaultFont();
        m_defaultFamily = font.family().isEmpty() ? defaultBoxFamily() : font.family();
        // A font sized in pixels reports -1 here; the default then stays 0 and runs without their
        // own size get no \fs.
        if (font.pointSizeF() > 0)
            m_defaultHalfPoints = std::clamp(qRound(font.pointSizeF() * 2), 1, kMaxHalfPoints);
        m_fonts.append(m_defaultFamily);
    }

    QByteArray write()
    {
        collectTables();
        writeHeader(m_out, m_fonts, m_colors);
        // Matches the reader's state after the header, where \deff0 has selected the default font,
        // so a first run in that font needs no \f.
        m_written.family = m_defaultFamily;
        bool first = true;
        ParaFormat previous;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            const ParaFormat para = paraFormat(block.blockFormat());
            // Paragraph settings carry over past \par, so they are written again only when they
            // change.
            if (first || !(para == previous))
                writePara(para);
            first = false;
            previous = para;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                writeRun(runFormat(fragment.charFormat(), m_defaultFamily, m_defaultHalfPoints));
                m_out.text(fragment.text());
            }
            m_out.word("par");
            m_out.syntax("\r\n");
        }
        m_out.syntax("}\r\n");
        return m_out.result();
    }

private:
    // Has to run before writeHeader, as the font and colour tables stand ahead of the text that
    // refers to them by number.
    void collectTables()
    {
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const RunFormat run = runFormat(it.fragment().charFormat(), m_defaultFamily, m_defaultHalfPoints);
                if (!m_fonts.contains(run.family))
                    m_fonts.append(run.family);
                for (const QColor& c : {run.fg, run.bg}) {
                    // Converted to RGB because QColor's comparison also looks at the colour model;
                    // the same colour held as HSV would otherwise get a second entry. colorIndex
                    // must convert the same way.
                    if (c.isValid() && !m_colors.contains(c.toRgb()))
                        m_colors.append(c.toRgb());
                }
            }
        }
    }

    int colorIndex(const QColor& c) const { return c.isValid() ? int(m_colors.indexOf(c.toRgb())) + 1 : 0; }

    void writePara(const ParaFormat& para)
    {
        // \pard resets alignment and indents, which is why left alignment and zero values can be
        // left out below.
        m_out.word("pard");
        if (qstrcmp(para.align, "ql") != 0)
            m_out.word(para.align);
        if (para.leftIndent != 0)
            m_out.word("li", para.leftIndent);
        if (para.firstIndent != 0)
            m_out.word("fi", para.firstIndent);
        if (para.rightIndent != 0)
            m_out.word("ri", para.rightIndent);
    }

    // Writes only the differences from the previous run.
    void writeRun(const RunFormat& run)
    {
        // No control word means "no size", so \plain resets everything, and m_written is set to
        // match before the comparisons. Going from 12 pt bold to bold without a size gives
        // \plain\b.
        if (m_written.halfPoints != 0 && run.halfPoints == 0) {
            m_out.word("plain");
            m_written = RunFormat{};
            m_written.family = m_defaultFamily;
        }
        if (run.family != m_written.family)
            m_out.word("f", int(m_fonts.indexOf(run.family)));
        if (run.halfPoints != m_written.halfPoints)
            m_out.word("fs", run.halfPoints);
        if (colorIndex(run.fg) != colorIndex(m_written.fg))
            m_out.word("cf", colorIndex(run.fg));
        if (colorIndex(run.bg) != colorIndex(m_written.bg))
            m_out.word("highlight", colorIndex(run.bg));
        if (run.bold != m_written.bold)
            m_out.word(run.bold ? "b" : "b0");
        if (run.italic != m_written.italic)
            m_out.word(run.italic ? "i" : "i0");
        if (run.underline != m_written.underline)
            m_out.word(run.underline ? "ul" : "ulnone");
        if (run.strike != m_written.strike)
            m_out.word(run.strike ? "strike" : "strike0");
        m_written = run;
    }

    const QTextDocument& m_doc;
    QString m_defaultFamily;
    int m_defaultHalfPoints = 0;
    QStringList m_fonts;
    QList<QColor> m_colors;
    RtfOut m_out;
    // The character state a reader is in after the output so far; it must change together with
    // what is written.
    RunFormat m_written;
};

}  // namespace

QByteArray writeRtf(const QTextDocument& doc) { return DocumentWriter(doc).write(); }

QByteArray plainTextToRtf(const QString& text)
{
    RtfOut out;
    writeHeader(out, QStringList{defaultBoxFamily()}, {});
    out.word("pard");
    out.word("lang", 2052);
    out.word("f", 0);
    out.word("fs", 18);
    qsizetype start = 0;
    // Runs one step past the end so that the last line is written too. Empty text gives one empty
    // paragraph, and "a\n" gives two.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        out.text(QStringView(text).mid(start, i - start));
        out.word("par");
        out.syntax("\r\n");
        // Counts CR LF as one break, so "a\r\nb" makes two paragraphs instead of three.
        if (i + 1 < text.size() && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    out.syntax("}\r\n");
    return out.result();
}

}  // namespace platform
