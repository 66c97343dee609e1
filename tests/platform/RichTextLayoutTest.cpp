#include "platform/RichText.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The sizes the document's text is shown in.
QSet<double> pointSizes(const QTextDocument& doc)
{
    QSet<double> sizes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto run = block.begin(); !run.atEnd(); ++run)
            sizes << run.fragment().charFormat().fontPointSize();
    }
    return sizes;
}

QByteArray paragraphs(const QByteArray& text, int count)
{
    return (text + "\\par ").repeated(count);
}

}  // namespace

// Qt's layout of a document hangs for good on a line that reaches 2^23
// pixels down. The reader keeps the type of a document in its own size
// unless the document, laid out in the narrowest box that shows rich text
// (lines of some 265 pixels), could come near that: then every size shrinks.
// Either way the document it gives lays out, in lines shorter still, below
// the limit.
TEST(RtfReader, KeepsTheTypeSizeUnlessTheNarrowestBoxWouldLayItOutTooTall)
{
    const QByteArray box = QByteArray(32767, 'a');
    QByteArray chinese;
    for (int i = 0; i < 32767; ++i)
        chinese += "\\'d2\\'bb";  // 一
    const struct {
        const char* name;
        QByteArray rtf;
        double points;
        bool shrunk;
    } cases[] = {
        // Every character on a line of its own would pass the limit many
        // times over; 22 to a line they take a tenth of it.
        {"forty answer boxes full of Chinese",
         "{\\rtf1\\ansi\\ansicpg936\\fs18 " + paragraphs(chinese, 40) + "}", 9, false},
        {"forty answer boxes of letters without a place to break",
         "{\\rtf1\\fs18 " + paragraphs(box, 40) + "}", 9, false},
        {"ten paragraphs of 20,000 words",
         "{\\rtf1\\fs21 " + paragraphs(QByteArrayLiteral("word ").repeated(20000), 10) + "}", 10.5, false},
        {"thousands of paragraphs of 908-point type", "{\\rtf1\\fs1816 " + paragraphs("a", 7000) + "}", 908,
         true},
        {"one paragraph of 72-point Chinese too long for the layout",
         "{\\rtf1\\ansi\\ansicpg936\\fs144 " + chinese.repeated(12) + "}", 72, true},
        // An indent of 220 pixels leaves room for one word to each line.
        {"a paragraph indented to the end of the line",
         "{\\rtf1\\li3300\\fs40 " + QByteArrayLiteral("a ").repeated(300000) + "}", 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        platform::readRtf(c.rtf, doc);
        const QSet<double> sizes = pointSizes(doc);
        ASSERT_EQ(sizes.size(), 1);
        if (c.shrunk)
            EXPECT_LT(*sizes.begin(), c.points);
        else
            EXPECT_EQ(*sizes.begin(), c.points);
        // Lines of 240 pixels, inside the document's margins.
        doc.setTextWidth(240 + 2 * doc.documentMargin());
        EXPECT_LT(doc.size().height(), 1 << 23);
    }
}
