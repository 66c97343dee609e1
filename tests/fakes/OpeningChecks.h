#pragma once

// What a candidate sees of a window's text boxes and lists as it opens.

#include <QAbstractItemView>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace checks {

// Numbered lines, far taller than any box of the programs. Read as rich text
// it stays plain text.
inline QString tallText(const QString& first = QStringLiteral("第1行"), int lines = 150)
{
    QString text = first;
    for (int i = 2; i <= lines; ++i)
        text += QStringLiteral("\n第%1行").arg(i);
    return text;
}

// Shows the window as the program does and waits until it is active, so
// that its focus widget has taken the focus.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
}

// The box shows the beginning of a text taller than itself.
inline void expectAtStart(QTextEdit* box)
{
    ASSERT_TRUE(box->isVisible());
    QCoreApplication::processEvents();
    ASSERT_GT(box->verticalScrollBar()->maximum(), 0) << "the text is not taller than the box";
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(box->textCursor().position(), 0);
}

// Typed text, Enter, Delete, Backspace and a paste leave the box's text as it was.
inline void expectTypingRefused(QTextEdit* box)
{
    const QString before = box->toPlainText();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("typed"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace})
        QTest::keyClick(box, key);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), before);
}

// No row is current or selected, and none becomes so when the view takes the
// focus (an item view makes its first row current then, drawn as chosen).
inline void expectNothingChosen(QAbstractItemView* view)
{
    ASSERT_TRUE(view->isVisible());
    ASSERT_GT(view->model()->rowCount(), 0);
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    view->clearFocus();
    view->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->hasFocus());
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

}  // namespace checks
