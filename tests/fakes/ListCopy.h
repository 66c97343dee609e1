#pragma once

// The copy keys on a list of a window: the programs' lists copy nothing.

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace checks {

// With the cell in `column` of the top-level row `row` of `view` current and
// the clipboard holding text from elsewhere, Ctrl+C and Ctrl+Insert on the
// list leave that text there. The cell has text of its own, which an
// ordinary list would put on the clipboard.
inline void expectCopyKeysCopyNothing(QAbstractItemView* view, int row, int column = 0)
{
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(row, column);
    ASSERT_TRUE(index.isValid());
    const QString held = QStringLiteral("别处复制的文字");
    const QString cell = index.data(Qt::DisplayRole).toString();
    ASSERT_FALSE(cell.isEmpty());
    ASSERT_NE(cell, held);
    view->setCurrentIndex(index);
    ASSERT_EQ(view->currentIndex(), index);
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
        SCOPED_TRACE(key == Qt::Key_C ? "Ctrl+C" : "Ctrl+Insert");
        QGuiApplication::clipboard()->setText(held);
        QTest::keyClick(view, key, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), held)
            << view->objectName().toStdString() << " copied row " << row << ", column " << column;
    }
}

}  // namespace checks
