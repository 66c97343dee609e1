#include "platform/SingleLineBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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

namespace {

// How a box looks at one step: its text, cursor and selection.
std::string stateOf(const QLineEdit& box)
{
    return (box.text() + QStringLiteral(" |") + QString::number(box.cursorPosition()) + u'[' + box.selectedText()
            + u']')
        .toStdString();
}

// About where the box draws its cursor: the two boxes compared are alike, so
// a drop or a click there lands at the same place in both.
QPoint nearCursor(const QLineEdit& box)
{
    const int x = box.fontMetrics().horizontalAdvance(box.text().left(box.cursorPosition()));
    return {std::min(x + 4, box.width() - 2), box.height() / 2};
}

enum class PasteRoute { CtrlV, ShiftInsert, Menu, Drop, MiddleClick };

const char* routeName(PasteRoute route)
{
    switch (route) {
    case PasteRoute::CtrlV: return "Ctrl+V";
    case PasteRoute::ShiftInsert: return "Shift+Insert";
    case PasteRoute::Menu: return "the box's menu";
    case PasteRoute::Drop: return "a drop";
    case PasteRoute::MiddleClick: return "a middle click";
    }
    return "";
}

// Puts the text into the box the way a user would.
void pasteBy(PasteRoute route, QLineEdit& box, const QString& text)
{
    switch (route) {
    case PasteRoute::CtrlV:
    case PasteRoute::ShiftInsert:
        QApplication::clipboard()->setText(text);
        if (route == PasteRoute::CtrlV)
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteRoute::Menu: {
        QApplication::clipboard()->setText(text);
        const QPoint at = box.rect().center();
        QContextMenuEvent open(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
        QApplication::sendEvent(&box, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            paste = action->text().endsWith(key) ? action : paste;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        break;
    }
    case PasteRoute::Drop: {
        QMimeData dropped;
        dropped.setText(text);
        // At the cursor, where the other routes put it.
        const QPoint at = nearCursor(box);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
        EXPECT_TRUE(drop.isAccepted());
        break;
    }
    case PasteRoute::MiddleClick:
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(&box, Qt::MiddleButton, {}, nearCursor(box));
        break;
    }
    QCoreApplication::processEvents();
}

}  // namespace

// Every way of pasting text of many lines into a box of one line does what
// pasting its first line into an ordinary box does, undo and redo included:
// the paste is one step of its own, apart from the typing before and after.
TEST(SingleLineBox, UndoTakesBackAPasteOfManyLinesAsOneOfItsFirstLine)
{
    const struct {
        const char* name;
        QString typed;
        int selectFrom;  // -1: the cursor stays at the end of what was typed
        int selectLength;
        QString pasted;
    } cases[] = {
        {"after typing", QStringLiteral("keep"), -1, 0, QStringLiteral("one\ntwo")},
        {"between typed characters", QStringLiteral("xy"), 1, 0, QStringLiteral("ab\r\ncd")},
        {"over a selection", QStringLiteral("hello"), 1, 3, QStringLiteral("A\rB")},
        {"into an empty box", QString(), -1, 0, QStringLiteral("ab") + QChar(0x2029) + QStringLiteral("cd")},
        {"a line end first", QStringLiteral("keep"), -1, 0, QStringLiteral("\nlost")},
    };
    const bool selection = QApplication::clipboard()->supportsSelection();
    for (const PasteRoute route :
         {PasteRoute::CtrlV, PasteRoute::ShiftInsert, PasteRoute::Menu, PasteRoute::Drop, PasteRoute::MiddleClick}) {
        if (route == PasteRoute::MiddleClick && !selection)
            continue;  // only X11 has the selection; the run under X tries it
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(routeName(route)) + ", " + c.name);
            QLineEdit oneLine;
            platform::keepToOneLine(oneLine);
            QLineEdit ordinary;
            for (QLineEdit* box : {&oneLine, &ordinary}) {
                box->show();
                box->activateWindow();
                box->setFocus();
                QTest::keyClicks(box, c.typed);
                if (c.selectFrom >= 0) {
                    box->setCursorPosition(c.selectFrom);
                    box->setSelection(c.selectFrom, c.selectLength);
                }
            }
            pasteBy(route, oneLine, c.pasted);
            pasteBy(route, ordinary, c.pasted.left(c.pasted.indexOf(QRegularExpression(QStringLiteral("[\r\n\u2028\u2029]")))));
            EXPECT_EQ(stateOf(oneLine), stateOf(ordinary)) << "pasted";
            ASSERT_EQ(oneLine.text().indexOf(QStringLiteral("two")), -1);
            const std::pair<const char*, std::function<void(QLineEdit&)>> steps[] = {
                {"typed after", [](QLineEdit& box) { QTest::keyClicks(&box, QStringLiteral("!")); }},
                {"undone once", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Undo); }},
                {"undone twice", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Undo); }},
                {"undone three times", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Undo); }},
                {"redone", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Redo); }},
                {"redone twice", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Redo); }},
            };
            for (const auto& [step, act] : steps) {
                act(oneLine);
                act(ordinary);
                EXPECT_EQ(stateOf(oneLine), stateOf(ordinary)) << step;
            }
        }
    }
}
