/*
 * Tests the RTF reader and writer on small documents, comparing text, character formats, paragraph
 * formats and, for the writer, exact bytes. Most reader tests feed a snippet to the reader and
 * flatten the resulting QTextDocument into a list of runs or a plain string, which is then
 * compared with a hand-written expectation. The writer tests build a document or a text, write it,
 * and read it back or look at the bytes. No GUI application is needed, and the expected sizes of
 * shrunk text depend on there being none.
 */
#include "platform/RichText.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Selects the byte overloads of the reader, which decode by code page, instead of the QString
// ones. The length is measured up to the first zero byte, so snippets cannot contain one.
QByteArray bytes(const char* s) { return QByteArray(s); }

// One run of text with the formats the boxes show, defaults filled in from the document.
struct TextRun {
    // May span several paragraphs, since a paragraph break is stored as "\n" inside it.
    QString text{};
    QString family{};
    // In points, while RTF counts half points: \fs21 is 10.5 here.
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // An invalid colour means that the run sets none, which is not the same as black.
    QColor fg{};
    QColor bg{};
    // Compares all the fields, the text included; code that wants the format alone has to clear
    // the text first. A new field is compared at once but must also be filled in by runsOf and
    // printed below.
    bool operator==(const TextRun&) const = default;
};

// Lets a failed comparison print readable runs. An unset colour prints as #000000, so in this
// output it looks the same as black.
std::ostream& operator<<(std::ostream& os, const TextRun& r)
{
    return os << '"' << r.text.toStdString() << "\" " << r.family.toStdString() << ' ' << r.pointSize
              << (r.bold ? " b" : "") << (r.italic ? " i" : "") << (r.underline ? " ul" : "")
              << (r.strike ? " strike" : "") << " fg=" << r.fg.name().toStdString()
              << " bg=" << r.bg.name().toStdString();
}

// Gives an invalid colour both when the property is absent and when it holds an empty brush, so
// the two ways of having no colour compare equal.
QColor brush(const QTextCharFormat& f, QTextFormat::Property p)
{
    return f.hasProperty(p) && f.brushProperty(p).style() != Qt::NoBrush ? f.brushProperty(p).color() : QColor();
}

// Runs of the whole document, paragraphs joined by "\n"; neighbours of equal format merged.
std::vector<TextRun> runsOf(const QTextDocument& doc)
{
    std::vector<TextRun> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block != doc.begin()) {
            // An empty first paragraph leaves no run to take the line break, so a run with the
            // default fields is made to hold it.
            if (runs.empty())
                runs.push_back(TextRun{});
            // The break joins the run before it whatever its own format is, so a difference at the
            // paragraph mark does not show here.
            runs.back().text += QLatin1Char('\n');
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            TextRun r;
            r.text = it.fragment().text();
            // Only the first family of the list is compared; without one the document's default
            // font fills in, as it does on screen.
            r.family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
            if (r.family.isEmpty())
                r.family = doc.defaultFont().family();
            r.pointSize = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
            // Any weight from DemiBold up counts as bold.
            r.bold = f.fontWeight() >= QFont::DemiBold;
            r.italic = f.fontItalic();
            r.underline = f.fontUnderline();
            r.strike = f.fontStrikeOut();
            r.fg = brush(f, QTextFormat::ForegroundBrush);
            r.bg = brush(f, QTextFormat::BackgroundBrush);
            // Qt also splits fragments over properties that TextRun does not hold. Comparing
            // copies without their text merges such neighbours, so the expected lists need only
            // the breaks that can be seen.
            TextRun withoutText = r;
            withoutText.text.clear();
            if (!runs.empty()) {
                TextRun last = runs.back();
                last.text.clear();
                if (last == withoutText) {
                    runs.back().text += r.text;
                    continue;
                }
            }
            runs.push_back(r);
        }
    }
    return runs;
}

// The document's text with paragraphs and line breaks as '\n', other characters as they are.
QString textOf(const QTextDocument& doc)
{
    QStringList blocks;
    // Built from the blocks because QTextDocument::toPlainText would turn no-break spaces into
    // plain ones and hide a mistake there.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        blocks << block.text().replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return blocks.join(QLatin1Char('\n'));
}

struct TextCase {
    const char* name;
    const char* rtf;
    // Line ends are "\r\n", as the plain text reader gives them.
    QString text{};
};

// Runs every snippet through three functions that must agree: the conversion to plain text, the
// reader that fills a document, and the check that the text stays within given limits.
TEST(RtfReader, ExtractsTheTextOfEachSnippet)
{
    const TextCase cases[] = {
        {"windows box sample",
         "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
         "\\'cb\\'ce\\'cc\\'e5;}}\r\n\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 \\'c4\\'e3\\'ba\\'c3 abc\\par\r\n}\r\n",
         QStringLiteral("你好 abc")},
        {"ansicpg without a font", "{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3}", QStringLiteral("你")},
        {"lead and trail in two escapes", "{\\rtf1\\ansi\\ansicpg936 \\'81\\'40}", QStringLiteral("丂")},
        {"escaped lead, literal trail", "{\\rtf1\\ansi\\ansicpg936 \\'81@x}", QStringLiteral("丂x")},
        {"font charset wins over ansicpg",
         "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}"
         "\\f0 caf\\'e9 \\f1\\'c4\\'e3}",
         QStringLiteral("café 你")},
        {"font charset 134 under ansi 1252",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0 \\'c4\\'e3\\'e9}", QStringLiteral("你")},
        {"plain ansi", "{\\rtf1\\ansi caf\\'e9}", QStringLiteral("café")},
        {"unicode with one fallback", "{\\rtf1\\uc1\\u20320?\\u22909?}", QStringLiteral("你好")},
        {"unicode with two escapes as fallback", "{\\rtf1\\ansi\\ansicpg936\\uc2\\u20320\\'c4\\'e3x}",
         QStringLiteral("你x")},
        {"unicode without fallback", "{\\rtf1\\uc0\\u20320 a}", QStringLiteral("你a")},
        {"negative unicode and surrogates", "{\\rtf1\\u-3913?\\u-10179?\\u-8704?}",
         QStringLiteral("\uF0B7\U0001F600")},
        {"uc is kept per group", "{\\rtf1{\\uc2\\u20320 ab}\\u22909 cd}", QStringLiteral("你好d")},
        {"fallback skip stops at a brace", "{\\rtf1\\uc3\\u20320 a}b}", QStringLiteral("你")},
        {"skipped destinations",
         "{\\rtf1{\\*\\generator Riched20;}{\\stylesheet{\\s0 Normal;}}{\\info{\\author X}}"
         "{\\*\\unknown stuff {nested}}text{\\pict\\pngblip 89504e47}{\\object{\\result shown}}end}",
         QStringLiteral("textend")},
        {"binary data", "{\\rtf1 a{\\*\\blob\\bin3 {}\\}b\\bin2 }}c}", QStringLiteral("abc")},
        {"escaped characters", "{\\rtf1 a\\\\b\\{c\\}d}", QStringLiteral("a\\b{c}d")},
        {"paragraphs, lines and tabs", "{\\rtf1 a\\par b\\line c\\tab d\\par}", QStringLiteral("a\r\nb\r\nc\td")},
        {"a trailing empty paragraph stays", "{\\rtf1 a\\par\\par}", QStringLiteral("a\r\n")},
        {"line ends in the source are not text", "{\\rtf1 a\r\nb\nc}", QStringLiteral("abc")},
        {"backslash before a line end is a paragraph", "{\\rtf1 a\\\r\nb}", QStringLiteral("a\r\nb")},
        {"special characters", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~.}",
         QStringLiteral("—–•‘’“”\u00A0.")},
        {"field result shown, instruction skipped",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", QStringLiteral("link")},
        {"unknown words ignored", "{\\rtf1\\foo\\bar123 x\\baz-5 y\\qux-}", QStringLiteral("xy-")},
        {"overlong word ignored", "{\\rtf1\\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop text}", QStringLiteral("text")},
        {"truncated document", "{\\rtf1\\ansi\\ansicpg936 abc\\'c4", QStringLiteral("abc")},
        {"truncated in a destination", "{\\rtf1 abc{\\fonttbl{\\f0 Ari", QStringLiteral("abc")},
        {"unbalanced groups", "{\\rtf1 {{{b}", QStringLiteral("b")},
        {"text after the document ignored", "{\\rtf1 a}}}garbage{", QStringLiteral("a")},
        {"truncated escape", "{\\rtf1 a\\'", QStringLiteral("a")},
        {"backslash at the end", "{\\rtf1 a\\", QStringLiteral("a")},
        {"control characters dropped", "{\\rtf1 a\\'0a\\u13?b\x01}", QStringLiteral("ab")},
        {"leading blanks before the document", " \r\n{\\rtf1 a}", QStringLiteral("a")},
        {"table cells and rows",
         "{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c}", QStringLiteral("a\tb\t\r\nc")},
        {"word processor run",
         "{\\rtf1\\ansi\\ansicpg936\\uc2\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
         "{\\f13\\fnil\\fcharset134\\fprq2{\\*\\panose 02010600030101010101}\\'cb\\'ce\\'cc\\'e5{\\*\\falt SimSun};}}"
         "{\\*\\rsidtbl \\rsid1}\\pard\\plain {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\hich\\af13\\dbch\\af13\\loch\\f13 "
         "\\'c4\\'e3\\'ba\\'c3}{\\listtext 1.\\tab}x\\par}",
         QStringLiteral("你好1.\tx")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::rtfToPlainText(bytes(c.rtf)), c.text);
        // The document holds the same text, paragraphs and lines as '\n'.
        QTextDocument doc;
        platform::readRtf(bytes(c.rtf), doc);
        QString expected = c.text;
        // The document has blocks and line separators instead of "\r\n", and textOf turns both
        // into "\n".
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        EXPECT_EQ(textOf(doc), expected);
        // Its characters and line ends are counted as that text has them.
        const QString rtf = QString::fromLatin1(c.rtf);
        // Counts each "\r\n" as two characters, since it is the length of the plain text.
        const qsizetype chars = c.text.size();
        const qsizetype ends = platform::lineEnds(c.text);
        // The limits are inclusive: the exact counts pass, and one less of either, tried below, is
        // refused.
        EXPECT_TRUE(platform::plainTextWithin(rtf, chars, ends));
        // A text with no characters has no smaller limit to try; the same holds for line ends.
        if (chars > 0) {
            EXPECT_FALSE(platform::plainTextWithin(rtf, chars - 1, ends));
        }
        if (ends > 0) {
            EXPECT_FALSE(platform::plainTextWithin(rtf, chars, ends - 1));
        }
    }
}

TEST(RtfReader, TextThatIsNotRtfIsPlainText)
{
    // The text does not begin with an RTF header, so braces and backslashes further on are
    // ordinary characters.
    EXPECT_EQ(platform::rtfToPlainText(QStringLiteral("a\r\n{\\b b}")), QStringLiteral("a\r\n{\\b b}"));
    // Bytes that are not RTF are decoded as code page 936, where C4 E3 is 你. A header after the
    // first line does not make it RTF.
    EXPECT_EQ(platform::rtfToPlainText(bytes("\xc4\xe3\r\n{\\rtf1")), QStringLiteral("你\r\n{\\rtf1"));
    EXPECT_EQ(platform::rtfToPlainText(QString()), QString());

    QTextDocument doc;
    platform::readRtf(QStringLiteral("第一行\r\nsecond\rthird"), doc);
    // "\r\n" and a lone "\r" each end one paragraph, which makes three.
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("第一行\nsecond\nthird"));
}

TEST(RtfReader, RtfInAStringMayHoldLiteralCharacters)
{
    // A database field can hold the RTF as text, with characters that are not escaped.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936 你好\\'c4\\'e3\\uc1\\u22909 好!}");
    EXPECT_EQ(platform::rtfToPlainText(rtf), QStringLiteral("你好你好!"));
    QTextDocument doc;
    platform::readRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("你好你好!"));
}

// Follows formats as they are switched on and off, with and without groups, and checks that each
// change touches only the runs after it.
TEST(RtfReader, ReadsCharacterFormatsRunByRun)
{
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\f0\\fs18 a{\\b\\f1\\fs24\\cf1 b{\\i c}}\\i\\highlight2 d\\plain e\\ul f\\ulnone\\strike g\\strike0"
        "\\b h\\b0 i\\cf0 j}";
    QTextDocument doc;
    // A family and size found nowhere in the snippet, so whatever falls back to the document's
    // defaults can be recognised.
    doc.setDefaultFont(QFont(QStringLiteral("Default"), 11));
    platform::readRtf(bytes(rtf), doc);
    const QString song = QStringLiteral("宋体");
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // The runs b and c lose bold, Arial and red when their group closes, so d is back to \f0 at 9
    // points. \plain then returns to the font named by \deff0 but to the document's 11 points, not
    // to a size from the snippet. Colour 0 is the empty first entry of the table and means no
    // colour, so j has the same format as i and the two merge.
    const std::vector<TextRun> expected{
        {.text = QStringLiteral("a"), .family = song, .pointSize = 9},
        {.text = QStringLiteral("b"), .family = QStringLiteral("Arial"), .pointSize = 12, .bold = true, .fg = red},
        {.text = QStringLiteral("c"), .family = QStringLiteral("Arial"), .pointSize = 12, .bold = true,
         .italic = true, .fg = red},
        {.text = QStringLiteral("d"), .family = song, .pointSize = 9, .italic = true, .bg = blue},
        {.text = QStringLiteral("e"), .family = song, .pointSize = 11},
        {.text = QStringLiteral("f"), .family = song, .pointSize = 11, .underline = true},
        {.text = QStringLiteral("g"), .family = song, .pointSize = 11, .strike = true},
        {.text = QStringLiteral("h"), .family = song, .pointSize = 11, .bold = true},
        {.text = QStringLiteral("ij"), .family = song, .pointSize = 11},
    };
    EXPECT_EQ(runsOf(doc), expected);
    // The reader leaves the document's default font alone; formats belong to the runs.
    EXPECT_EQ(doc.defaultFont().family(), QStringLiteral("Default"));
}

// Cut down from what LibreOffice Writer 7.4 writes for a heading whose Chinese text
// alone is bold, 16 pt and in 黑体 (its name in code page 932, as written), and a body
// paragraph whose Chinese words alone are italic at 10.5 pt. The formats of the
// double-byte runs are associated properties after \dbch; the paragraph's own
// font, \dbch\af10, is missing from the font table.
constexpr char kWriterHeading[] =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n"
    "{\\fonttbl{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
    "{\\f5\\fswiss\\fprq0\\fcharset0 Arial;}{\\f7\\fnil\\fprq0\\fcharset128 \\'fc\\'4b\\'91\\'cc;}"
    "{\\f9\\fnil\\fprq2\\fcharset0 DejaVu Sans;}}\r\n"
    "{\\stylesheet{\\s0\\snext0\\rtlch\\af9\\afs24\\alang1081 \\ltrch\\lang1033\\langfe2052\\hich\\af3\\loch"
    "\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f3\\fs24\\lang1033\\kerning1\\dbch\\af10\\langfe2052 Normal;}}\r\n"
    "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}\\deftab709\r\n"
    "\\pard\\plain \\s0\\rtlch\\af9\\afs24\\alang1081 \\ltrch\\lang1033\\langfe2052\\hich\\af3\\loch"
    "\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f3\\fs24\\lang1033\\kerning1\\dbch\\af10\\langfe2052\\ql\\ltrpar"
    "{\\hich\\af5\\loch\\f5\\dbch\\afs32\\ab\\af7\\dbch\r\n"
    "\\u31532\\'3f\\u19968\\'3f\\u31456\\'3f }{\\hich\\af5\\loch\\fs24\\f5\\dbch\\af7\\loch\r\n"
    "Intro }{\\hich\\af5\\loch\\f5\\dbch\\afs32\\ab\\af7\\dbch\r\n"
    "\\u27010\\'3f\\u36848\\'3f}\r\n"
    "\\par \\pard\\plain \\s0\\rtlch\\af9\\afs24\\alang1081 \\ltrch\\lang1033\\langfe2052\\hich\\af3\\loch"
    "\\nowidctlpar\\hyphpar0\\ltrpar\\cf0\\f3\\fs24\\lang1033\\kerning1\\dbch\\af10\\langfe2052\\ql\\ltrpar"
    "{\\dbch\r\n"
    "\\u27491\\'3f\\u25991\\'3f }{\\loch\r\n"
    "text}{\\dbch\\afs21\\i\\dbch\r\n"
    "\\u26012\\'3f\\u20307\\'3f}\r\n"
    "\\par }";

// Checks the sample above, in which the size, weight and font of the Chinese runs are given by
// \afs, \ab and \af while the Latin text keeps \fs and \f.
TEST(RtfReader, DoubleByteRunsTakeTheirAssociatedProperties)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Default"), 11));
    platform::readRtf(bytes(kWriterHeading), doc);
    const QString hei = QStringLiteral("黑体");
    const QString serif = QStringLiteral("Liberation Serif");
    // \afs32 makes the heading 16 points and \af7 gives it 黑体, whose name is decoded with the
    // charset of its own font entry. Intro, in the same paragraph, stays at \fs24, 12 points, and
    // is not bold. \af10 names no font in the table, so the body keeps \f3, and its Chinese and
    // Latin words merge into one run. The slanted words get 10.5 points from \afs21.
    const std::vector<TextRun> expected{
        {.text = QStringLiteral("第一章 "), .family = hei, .pointSize = 16, .bold = true},
        {.text = QStringLiteral("Intro "), .family = QStringLiteral("Arial"), .pointSize = 12},
        {.text = QStringLiteral("概述\n"), .family = hei, .pointSize = 16, .bold = true},
        {.text = QStringLiteral("正文 text"), .family = serif, .pointSize = 12},
        {.text = QStringLiteral("斜体"), .family = serif, .pointSize = 10.5, .italic = true},
    };
    EXPECT_EQ(runsOf(doc), expected);
}

// Each case sets associated properties in one kind of run and checks where they apply and where
// they stop.
TEST(RtfReader, AssociatedPropertiesGovernOnlyTheirRuns)
{
    // The shared start of every case: SimSun at 12 points, with a Latin and a second Chinese font
    // to switch to. Each body is added to it, so a run with nothing else set shows these two
    // values.
    const char* fonts = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}"
                        "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fnil\\fcharset134 SimHei;}}\\f0\\fs24 ";
    const QString sun = QStringLiteral("SimSun");
    const QString hei = QStringLiteral("SimHei");
    const QString arial = QStringLiteral("Arial");
    // In the first case the associated values come back with the second \dbch, so they are kept
    // while the \loch run ignores them. In the case where the last word counts, \b0 and \fs20
    // follow \ab and \afs32 inside the double-byte run and override them, giving 10 points without
    // bold.
    const struct {
        const char* what;
        const char* body;
        std::vector<TextRun> runs;
    } cases[] = {
        {"double-byte run, then a single-byte one in the same group",
         "\\dbch\\ab\\afs32\\af2 \\'c4\\'e3\\loch a\\dbch \\'ba\\'c3",
         {{.text = QStringLiteral("你"), .family = hei, .pointSize = 16, .bold = true},
          {.text = QStringLiteral("a"), .family = sun, .pointSize = 12},
          {.text = QStringLiteral("好"), .family = hei, .pointSize = 16, .bold = true}}},
        {"they end with their group", "{\\dbch\\ab\\ai \\'c4\\'e3}\\dbch \\'ba\\'c3",
         {{.text = QStringLiteral("你"), .family = sun, .pointSize = 12, .bold = true, .italic = true},
          {.text = QStringLiteral("好"), .family = sun, .pointSize = 12}}},
        {"fonts for each kind of run, as Word writes them",
         "\\hich\\af1\\dbch\\af2\\loch\\f1 ab\\dbch \\'c4\\'e3",
         {{.text = QStringLiteral("ab"), .family = arial, .pointSize = 12},
          {.text = QStringLiteral("你"), .family = hei, .pointSize = 12}}},
        {"after \\loch or \\hich they are the run's own", "\\loch\\ab\\afs20 a\\hich\\ai b",
         {{.text = QStringLiteral("a"), .family = sun, .pointSize = 10, .bold = true},
          {.text = QStringLiteral("b"), .family = sun, .pointSize = 10, .bold = true, .italic = true}}},
        {"right-to-left ones are not for this text",
         "\\rtlch\\ab\\afs40\\af1\\ltrch \\'c4\\'e3\\dbch\\rtlch\\ab b",
         {{.text = QStringLiteral("你b"), .family = sun, .pointSize = 12}}},
        {"the last word counts", "\\dbch\\ab\\afs32\\b0\\fs20 \\'c4\\'e3\\loch\\b a",
         {{.text = QStringLiteral("你"), .family = sun, .pointSize = 10},
          {.text = QStringLiteral("a"), .family = sun, .pointSize = 10, .bold = true}}},
        {"\\plain ends them", "\\dbch\\ab\\afs32\\af2\\plain\\dbch \\'c4\\'e3",
         {{.text = QStringLiteral("你"), .family = sun, .pointSize = 11}}},
        {"a font missing from the table leaves the run's", "\\dbch\\af9\\ab \\'c4\\'e3",
         {{.text = QStringLiteral("你"), .family = sun, .pointSize = 12, .bold = true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        // 11 points differs from the 12 of the shared start, which lets the \plain case show that
        // the size went back to the document's default.
        doc.setDefaultFont(QFont(sun, 11));
        // The added brace closes the group opened by the shared start.
        platform::readRtf(bytes(fonts) + c.body + '}', doc);
        EXPECT_EQ(runsOf(doc), c.runs);
    }
}

// Alignment and indents last from one paragraph to the next until \pard or the end of their group
// changes them.
TEST(RtfReader, ReadsParagraphAlignmentAndIndents)
{
    QTextDocument doc;
    platform::readRtf(bytes("{\\rtf1\\pard\\qc a\\par\\pard\\qr b\\par\\qj c\\par\\pard d\\par"
                            "\\li720\\fi-360\\ri150 e\\par{\\pard\\qc f\\par}g}"),
                      doc);
    ASSERT_EQ(doc.blockCount(), 7);
    // c is justified without a \pard because \qj replaces \qr. f is centred inside a group with
    // its own \par, and once that group closes, g is aligned left again.
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify, Qt::AlignLeft,
                                      Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignLeft};
    int i = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++i) {
        SCOPED_TRACE(b.text().toStdString());
        // The mask drops the vertical bits, which say nothing about the RTF.
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, expected[i]);
    }
    const QTextBlockFormat e = doc.findBlockByNumber(4).blockFormat();
    // RTF measures in twips, 1440 to the inch, and the document in pixels, 96 to the inch, so 15
    // twips make a pixel: 720 / 15 = 48, -360 / 15 = -24 and 150 / 15 = 10.
    EXPECT_DOUBLE_EQ(e.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(e.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(e.rightMargin(), 10.0);
    // A paragraph's format is the one in force at its paragraph mark.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(6).blockFormat().leftMargin(), 48.0);
}

TEST(RtfReader, ReplacesWhatTheDocumentHeld)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old\nlines"));
    platform::readRtf(bytes("{\\rtf1 new}"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("new"));
    // Reading is not an edit that can be undone, so the old text cannot come back through the undo
    // history.
    EXPECT_FALSE(doc.isUndoAvailable());
}

// The text has to come out whole even though the structure and the numbers around it are absurd.
TEST(RtfReader, SurvivesDeepNestingAndHugeNumbers)
{
    QByteArray rtf = "{\\rtf1 a";
    // With 200,000 open groups a reader that called itself for each brace would run out of stack.
    rtf += QByteArray(200000, '{');
    // Several of these numbers do not fit 32 bits, and the others are far outside any table or
    // sensible size.
    rtf += "\\b b\\fs99999999999999\\li-99999999999 \\cf99999999 \\f-5 \\u99999999 \\uc99999999 c";
    rtf += QByteArray(200000, '}');
    rtf += " d}";
    QTextDocument doc;
    platform::readRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("abc d"));
    // The plain text conversion must cope with the same input. The blank before d is text, as it
    // follows a brace and not a control word.
    EXPECT_EQ(platform::rtfToPlainText(rtf), QStringLiteral("abc d"));
}

// Qt's layout stops making progress once a document is taller than 2^23
// pixels. 7,000 paragraphs of 908-point type would pass that: the reader keeps
// all the text and shrinks the fonts, down to what the reader's bound allows,
// and leaves the sizes of other text alone. Without a GUI application, whose
// font database would measure the characters, the bound counts every
// character and paragraph as a line of twice its font's pixel size, together
// at most 2^22 pixels.
TEST(RtfReader, ShrinksTextTooTallForTheLayout)
{
    // \fs1816 is 908 points, about 1,211 pixels. With 14,002 lines of twice that height the bound
    // would come to some 33.9 million pixels, against the 4,194,304 allowed.
    QByteArray tall = "{\\rtf1\\fs1816 ";
    for (int i = 0; i < 7000; ++i)
        tall += "a\\par ";
    tall += "b}";
    QTextDocument doc;
    platform::readRtf(tall, doc);
    // Shrinking must not drop any text: 7,000 paragraphs and the final b.
    ASSERT_EQ(doc.blockCount(), 7001);
    // The 7,001 characters and 7,001 paragraphs are the lines counted, and 96 / 72 turns points
    // into pixels. The result is about 112.3 points.
    const double most = double(1 << 22) / (2 * (7001 + 7001) * 96.0 / 72);
    for (const TextRun& run : runsOf(doc)) {
        SCOPED_TRACE(run.text.left(10).toStdString());
        // One percent leaves room for rounding the size.
        EXPECT_NEAR(run.pointSize, most, most / 100);
    }
    // Empty paragraphs take their height from the block's format.
    EXPECT_NEAR(doc.findBlockByNumber(6999).charFormat().fontPointSize(), most, most / 100);

    // The same type in a short document stays as it is: two characters and two paragraphs count
    // for fewer than 10,000 pixels.
    platform::readRtf(QByteArray("{\\rtf1\\fs1816 a\\par b}"), doc);
    EXPECT_EQ(runsOf(doc).front().pointSize, 908);
}

// The document every round trip starts from: formats, scripts and characters that need escapes.
void fillSample(QTextDocument& doc)
{
    // The runs below that set no font or size rely on this default, so the writer has to put it
    // into the file for them.
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat arial;
    arial.setFontFamilies({QStringLiteral("Arial")});
    arial.setFontPointSize(14);
    arial.setFontItalic(true);
    arial.setForeground(QColor(200, 10, 20));
    QTextCharFormat kai;
    kai.setFontFamilies({QStringLiteral("楷体_GB2312")});
    kai.setFontUnderline(true);
    kai.setBackground(QColor(255, 255, 0));
    kai.setFontPointSize(10.5);
    QTextCharFormat struck;
    struck.setFontStrikeOut(true);
    struck.setForeground(QColor(0, 0, 255));

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new document already has one paragraph. Formatting it, where insertBlock would add
    // another, keeps an empty paragraph from appearing at the top.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("一、选择题 "), bold);
    cursor.insertText(QStringLiteral("(共 10 分)"), plain);
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignJustify);
    // Both indents are whole numbers of twips, 360 and -180, so they can come back exactly.
    indented.setLeftMargin(24);
    indented.setTextIndent(-12);
    cursor.insertBlock(indented);
    // Backslashes and braces are RTF syntax and have to be escaped to survive.
    cursor.insertText(QStringLiteral("printf(\"%d\\n\", a[i]); {braces} "), arial);
    cursor.insertText(QStringLiteral("下划线"), kai);
    // A tab, a no-break space, a surrogate pair and a line separator, which is a line break inside
    // the paragraph, each need their own treatment in the output.
    cursor.insertText(QStringLiteral("\tcafé€\u00A0😀\u2028第二行"), struck);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // Stays empty, so the alignment of a paragraph without any run is tested too.
    cursor.insertBlock(right);
    // Passing a fresh format ends the right alignment, which would otherwise carry over to the
    // last paragraph.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("end 考生答案:  A"), plain);
}

// Writes the sample, reads it into a document with other defaults, and compares text, runs and
// paragraph formats before writing it once more.
TEST(RtfWriter, ReaderReadsBackTheSameDocument)
{
    QTextDocument original;
    fillSample(original);
    const QByteArray rtf = platform::writeRtf(original);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0"));
    // The cast is needed where char is signed: the byte C4 would be negative there and pass the
    // comparison.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";

    QTextDocument copy;
    // Unlike the original's default on purpose: a run whose font or size was not written out would
    // pick up this one and fail the comparison.
    copy.setDefaultFont(QFont(QStringLiteral("Other"), 20));
    platform::readRtf(rtf, copy);
    EXPECT_EQ(copy.toPlainText(), original.toPlainText());
    // Comparing the number of runs first tells a split or merged run apart from one whose format
    // is wrong.
    EXPECT_EQ(runsOf(copy).size(), runsOf(original).size());
    // Runs without a font or size of their own were written with the document's default.
    std::vector<TextRun> expected = runsOf(original);
    EXPECT_EQ(runsOf(copy), expected);
    ASSERT_EQ(copy.blockCount(), original.blockCount());
    for (int i = 0; i < original.blockCount(); ++i) {
        SCOPED_TRACE(i);
        const QTextBlockFormat a = original.findBlockByNumber(i).blockFormat();
        const QTextBlockFormat b = copy.findBlockByNumber(i).blockFormat();
        EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, a.alignment() & Qt::AlignHorizontal_Mask);
        EXPECT_DOUBLE_EQ(b.leftMargin(), a.leftMargin());
        EXPECT_DOUBLE_EQ(b.textIndent(), a.textIndent());
    }
    // Writing what was read gives the same bytes again.
    copy.setDefaultFont(original.defaultFont());
    // The default font was made equal again before this, since it decides what is written for runs
    // without a font or size. The bytes are 7-bit, so turning them into strings loses nothing and
    // gives readable failures.
    EXPECT_EQ(QString::fromLatin1(platform::writeRtf(copy)), QString::fromLatin1(rtf));
}

// Each character that code page 936 lacks is written as \uN with "?" for readers
// without \u, and changes nothing about the characters around it.
TEST(RtfWriter, ACharacterOutsideCodePage936ChangesNoOtherCharacter)
{
    // What the writer puts before any text: code page 936, 宋体 as the only font, its name in
    // escaped bytes, and 9-point type.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
                            "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
                            "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18";
    const struct {
        const char* what;
        QString text;
        QByteArray body;
    } cases[] = {
        {"at the start", QStringLiteral("²你好x"), "\\u178?\\'c4\\'e3\\'ba\\'c3x\\par\r\n"},
        {"in the middle, ASCII around it", QStringLiteral("x²y 你"), " x\\u178?y \\'c4\\'e3\\par\r\n"},
        {"in the middle, Chinese around it", QStringLiteral("你™好"), " \\'c4\\'e3\\u8482?\\'ba\\'c3\\par\r\n"},
        {"at the end", QStringLiteral("你好²"), " \\'c4\\'e3\\'ba\\'c3\\u178?\\par\r\n"},
        {"surrogate pair", QStringLiteral("①😀é"), " \\'a2\\'d9\\u-10179?\\u-8704?\\'a8\\'a6\\par\r\n"},
        {"on the lines after it", QStringLiteral("x²\r\n一、\r\n²"),
         " x\\u178?\\par\r\n\\'d2\\'bb\\'a1\\'a2\\par\r\n\\u178?\\par\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The closing brace and line end are the same for all the cases, so they are added here.
        EXPECT_EQ(platform::plainTextToRtf(c.text), head + c.body + "}\r\n");
    }

    // The same through the document writer, across runs of other formats.
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("x²"), bold);
    // An explicit empty format is needed, as the cursor would otherwise go on in bold.
    cursor.insertText(QStringLiteral("你"), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("好"));
    const QByteArray rtf = platform::writeRtf(doc);
    // Only the end is compared. Bold is switched off after the fallback character and before 你, so
    // the escape takes nothing from the next run.
    EXPECT_TRUE(rtf.endsWith("\\b x\\u178?\\b0 \\'c4\\'e3\\par\r\n\\'ba\\'c3\\par\r\n}\r\n"))
        << rtf.constData();
}

// The first run has a size and the second has none, nor does the document. The writer must end the
// first size instead of letting the second run inherit 20 points.
TEST(RtfWriter, RunsWithoutSizeAfterSizedRunsStayUnsized)
{
    QTextDocument original;  // default font without a point size
    QFont pixelFont(QStringLiteral("Arial"));
    // A font set in pixels reports no point size, so there is no default the writer could put down
    // for the second run.
    pixelFont.setPixelSize(12);
    original.setDefaultFont(pixelFont);
    QTextCursor cursor(&original);
    QTextCharFormat sized;
    sized.setFontPointSize(20);
    sized.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("big"), sized);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("small"), italic);

    QTextDocument copy;
    platform::readRtf(platform::writeRtf(original), copy);
    auto it = copy.begin().begin();
    ASSERT_FALSE(it.atEnd());
    // The first fragment is "big"; the one that matters is the next.
    ++it;
    ASSERT_FALSE(it.atEnd());
    const QTextFragment second = it.fragment();
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.text(), QStringLiteral("small"));
    // Asks for the property itself, since fontPointSize gives 0 for an unset size and would not
    // show whether one was stored.
    EXPECT_FALSE(second.charFormat().hasProperty(QTextFormat::FontPointSize));
    EXPECT_TRUE(second.charFormat().fontItalic());
    // Bold from the first run must not carry over either.
    EXPECT_LT(second.charFormat().fontWeight(), QFont::DemiBold);
}

TEST(RtfWriter, PlainTextBecomesTheBoxDefaultDocument)
{
    // The exact bytes are compared, down to the line ends in the source. Every line, the last
    // included, is closed by \par, and the reader does not count the final one as an empty line.
    EXPECT_EQ(platform::plainTextToRtf(QStringLiteral("你好\r\nab")),
              QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
                         "\\'cb\\'ce\\'cc\\'e5;}}\r\n\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 \\'c4\\'e3\\'ba\\'c3\\par\r\n"
                         "ab\\par\r\n}\r\n"));

    // Texts that must come back unchanged: an empty one, line ends at the start and the end, RTF
    // syntax, runs of blanks and tabs, and characters outside code page 936. The last holds two
    // halves of a surrogate pair kept apart by other text, which must be neither joined nor
    // dropped.
    const QString texts[] = {
        QString(),
        QStringLiteral("a\r\n"),
        QStringLiteral("\r\n\r\nx"),
        QStringLiteral("C:\\temp\\{a};  two  spaces\tand tab"),
        QStringLiteral("一 、选择题    本题共得 (6) 分\r\n（1）题目\r\n考生答案:  A    正确答案:  B\r\n\r\n"),
        QStringLiteral("é€😀\u00A0ü"),
        QStringLiteral("lone ") + QChar(0xD83D) + QStringLiteral("x丂") + QChar(0xDE00),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(platform::rtfToPlainText(platform::plainTextToRtf(text)), text);
    }
    // Not in the list above because the text changes: a lone "\n" or "\r" becomes a paragraph and
    // reads back as "\r\n".
    EXPECT_EQ(platform::rtfToPlainText(platform::plainTextToRtf(QStringLiteral("a\nb\rc"))),
              QStringLiteral("a\r\nb\r\nc"));
}

}  // namespace
