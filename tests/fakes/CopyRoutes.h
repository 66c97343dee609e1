#pragma once

// Every way a rich-text box's text could reach another program, tried on a
// table of boxes while another program holds the clipboard and the selection
// (ClipboardHolder): Ctrl+C released in either order, Ctrl+Insert, the
// context menu's copy, a drag, and a mouse selection offered on the X11
// selection. After each, a paste in a third program finds nothing of the box's
// text. Rows of ordinary boxes (guarded = false) show that each route does
// carry the text out where nothing stops it.
#include "fakes/ClipboardHolder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace fakes {

// What the box's window does on Ctrl+C beyond keeping the text in.
enum class OnCtrlC { Nothing, EmptiesClipboard, EmptiesClipboardAndSelection };

struct GuardedBox {
    const char* name;
    // Opens what the box needs and returns it, shown.
    std::function<QTextEdit*()> open;
    // Where the window's keys go when the box never takes the focus; empty: the box.
    std::function<QWidget*()> keys = {};
    OnCtrlC onCtrlC = OnCtrlC::Nothing;
    bool guarded = true;
};

enum class CopyRoute { CtrlCCtrlUpFirst, CtrlCCUpFirst, CtrlInsert, ContextMenu, Drag, MouseSelection };

inline const char* routeName(CopyRoute route)
{
    switch (route) {
    case CopyRoute::CtrlCCtrlUpFirst:
        return "Ctrl+C, Ctrl released first";
    case CopyRoute::CtrlCCUpFirst:
        return "Ctrl+C, C released first";
    case CopyRoute::CtrlInsert:
        return "Ctrl+Insert";
    case CopyRoute::ContextMenu:
        return "context menu";
    case CopyRoute::Drag:
        return "drag";
    case CopyRoute::MouseSelection:
        return "mouse selection";
    }
    return "";
}

namespace copy_routes {

// What a drag out of the box would carry: the box's own mime data of its selection.
struct MimePeek : QTextEdit {
    static std::unique_ptr<QMimeData> of(const QTextEdit* box)
    {
        return std::unique_ptr<QMimeData>((box->*&MimePeek::createMimeDataFromSelection)());
    }
};

inline void key(QTest::KeyAction action, QWidget* target, Qt::Key code, const QString& text,
                Qt::KeyboardModifiers modifiers)
{
    QTest::sendKeyEvent(action, target, code, text, modifiers);
}

// The keys as X11 reports them: the C pressed with Ctrl types the character 3.
inline void copyKeys(CopyRoute route, QWidget* target)
{
    const QString ctrlC(QChar(3));
    key(QTest::Press, target, Qt::Key_Control, {}, Qt::ControlModifier);
    if (route == CopyRoute::CtrlInsert) {
        key(QTest::Press, target, Qt::Key_Insert, {}, Qt::ControlModifier);
        key(QTest::Release, target, Qt::Key_Insert, {}, Qt::ControlModifier);
        key(QTest::Release, target, Qt::Key_Control, {}, Qt::NoModifier);
        return;
    }
    key(QTest::Press, target, Qt::Key_C, ctrlC, Qt::ControlModifier);
    if (route == CopyRoute::CtrlCCtrlUpFirst) {
        key(QTest::Release, target, Qt::Key_Control, {}, Qt::NoModifier);
        key(QTest::Release, target, Qt::Key_C, QStringLiteral("c"), Qt::NoModifier);
    } else {
        key(QTest::Release, target, Qt::Key_C, ctrlC, Qt::ControlModifier);
        key(QTest::Release, target, Qt::Key_Control, {}, Qt::NoModifier);
    }
}

// Right click and the menu key; a menu that shows is used as a candidate
// would: select all, copy. Returns whether one showed.
inline bool contextMenu(QTextEdit* box)
{
    bool shown = false;
    const QPoint at = box->viewport()->rect().center();
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, at, box->viewport()->mapToGlobal(at));
    for (auto [receiver, event] : {std::pair<QWidget*, QContextMenuEvent*>{box->viewport(), &byMouse},
                                   std::pair<QWidget*, QContextMenuEvent*>{box, &byKey}}) {
        QApplication::sendEvent(receiver, event);
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            continue;
        shown = true;
        for (const char* name : {"select-all", "edit-copy"}) {
            if (auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
                action && action->isEnabled())
                action->trigger();
        }
        menu->close();
        QCoreApplication::processEvents();
    }
    return shown;
}

inline void mouseSelection(QTextEdit* box)
{
    QWidget* viewport = box->viewport();
    // From the first character that is no blank, along its line.
    QTextCursor first(box->document());
    const QString text = box->toPlainText();
    while (first.position() < text.size() && text.at(first.position()).isSpace())
        first.movePosition(QTextCursor::NextCharacter);
    box->setTextCursor(first);
    box->ensureCursorVisible();
    const QPoint start = box->cursorRect(first).center();
    const QPoint end = start + QPoint(80, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QMouseEvent drag(QEvent::MouseMove, QPointF(end), viewport->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drag);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, start + QPoint(8, 0));
}

inline void collapse(QTextEdit* box)
{
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

// Text that is neither empty nor the other program's own: it came from the box.
inline bool fromBox(const QString& pasted, const QString& held)
{
    return !pasted.isEmpty() && pasted != held;
}

}  // namespace copy_routes

inline void tryRoute(const GuardedBox& row, QTextEdit* box, CopyRoute route)
{
    using namespace copy_routes;
    const QString held = QStringLiteral("别处复制的文字");
    ClipboardHolder holder(held);
    ASSERT_TRUE(holder.ready());
    collapse(box);
    bool menuShown = false;
    switch (route) {
    case CopyRoute::CtrlCCtrlUpFirst:
    case CopyRoute::CtrlCCUpFirst:
    case CopyRoute::CtrlInsert:
        box->selectAll();
        copyKeys(route, row.keys ? row.keys() : box);
        break;
    case CopyRoute::ContextMenu:
        box->selectAll();
        menuShown = contextMenu(box);
        EXPECT_EQ(menuShown, !row.guarded);
        break;
    case CopyRoute::Drag: {
        box->selectAll();
        const auto carried = MimePeek::of(box);
        ASSERT_NE(carried, nullptr);
        if (row.guarded) {
            EXPECT_EQ(carried->formats(), QStringList());
        } else {
            EXPECT_TRUE(carried->hasText());
        }
        break;
    }
    case CopyRoute::MouseSelection:
        mouseSelection(box);
        break;
    }
    ASSERT_TRUE(holder.settle());
    const ClipboardHolder::Paste paste = ClipboardHolder::pasteElsewhere();
    ASSERT_TRUE(paste.answered);
    collapse(box);
    const bool keys = route == CopyRoute::CtrlCCtrlUpFirst || route == CopyRoute::CtrlCCUpFirst
                      || route == CopyRoute::CtrlInsert;
    if (!row.guarded) {
        if (keys || (route == CopyRoute::ContextMenu && menuShown)) {
            EXPECT_TRUE(fromBox(paste.clipboard, held)) << paste.clipboard.toStdString();
        }
        if (route == CopyRoute::MouseSelection) {
            EXPECT_TRUE(fromBox(paste.selection, held)) << paste.selection.toStdString();
        }
        return;
    }
    EXPECT_FALSE(fromBox(paste.clipboard, held)) << paste.clipboard.toStdString();
    EXPECT_FALSE(fromBox(paste.selection, held)) << paste.selection.toStdString();
    const bool ctrlC = route == CopyRoute::CtrlCCtrlUpFirst || route == CopyRoute::CtrlCCUpFirst;
    if (ctrlC && row.onCtrlC != OnCtrlC::Nothing) {
        EXPECT_EQ(paste.clipboard, QString());
    }
    if (ctrlC && row.onCtrlC == OnCtrlC::EmptiesClipboardAndSelection) {
        EXPECT_EQ(paste.selection, QString());
    }
}

// Every route on every row, in the rows' order (a row may open its window
// through the one before).
inline void expectNoCopyRoute(const std::vector<GuardedBox>& rows)
{
    for (const GuardedBox& row : rows) {
        SCOPED_TRACE(row.name);
        QTextEdit* box = row.open();
        ASSERT_NE(box, nullptr);
        box->window()->show();
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(box->toPlainText().trimmed().isEmpty());
        for (CopyRoute route : {CopyRoute::CtrlCCtrlUpFirst, CopyRoute::CtrlCCUpFirst, CopyRoute::CtrlInsert,
                                CopyRoute::ContextMenu, CopyRoute::Drag, CopyRoute::MouseSelection}) {
            SCOPED_TRACE(routeName(route));
            tryRoute(row, box, route);
        }
    }
}

}  // namespace fakes
