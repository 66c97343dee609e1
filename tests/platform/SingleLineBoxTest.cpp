#include "platform/SingleLineBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Text pasted into a box of one line goes in up to its first line end, at
// the cursor or over the selection; the text around it stays, and typing
// goes on after what went in.
TEST(SingleLineBox, PastedTextGoesInUpToItsFirstLineEnd)
{
    const struct {
        const char* name;
        QString before;
        int selectFrom;
        int selectLength;
        QString pasted;
        QString after;
    } cases[] = {
        {"into an empty box", QString(), 0, 0, QStringLiteral("ab\ncd"), QStringLiteral("ab")},
        {"between two characters", QStringLiteral("xy"), 1, 0, QStringLiteral("ab\r\ncd"),
         QStringLiteral("xaby")},
        {"over a selection", QStringLiteral("hello"), 1, 3, QStringLiteral("A\rB"), QStringLiteral("hAo")},
        {"a repeated character", QStringLiteral("aa"), 1, 0, QStringLiteral("a\na"), QStringLiteral("aaa")},
        {"ended by a line separator", QStringLiteral("x"), 1, 0, QStringLiteral("ab") + QChar(0x2028) + u'c',
         QStringLiteral("xab")},
        {"ended by a paragraph separator", QStringLiteral("x"), 0, 0, QStringLiteral("ab") + QChar(0x2029),
         QStringLiteral("abx")},
        {"a line end first", QStringLiteral("keep"), 4, 0, QStringLiteral("\nlost"), QStringLiteral("keep")},
        {"one line", QStringLiteral("x"), 1, 0, QStringLiteral(" y z"), QStringLiteral("x y z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        platform::keepToOneLine(box);
        box.setText(c.before);
        box.setSelection(c.selectFrom, c.selectLength);
        if (c.selectLength == 0)
            box.setCursorPosition(c.selectFrom);
        QApplication::clipboard()->setText(c.pasted);
        box.paste();
        EXPECT_EQ(box.text(), c.after);
        QTest::keyClicks(&box, QStringLiteral("!"));
        const qsizetype at = c.after.size() - (c.before.size() - c.selectFrom - c.selectLength);
        EXPECT_EQ(box.text(), c.after.left(at) + u'!' + c.after.mid(at));
    }
}
