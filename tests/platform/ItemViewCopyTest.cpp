#include "platform/ItemViewCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const QString kHeld = QStringLiteral("别处复制的文字");

// A view of each kind the windows could use, in a window of its own, with
// three rows that have check boxes: "apple", "banana", "cherry". As in the
// windows' lists, no cell takes typing.
struct ViewKind {
    const char* name;
    std::function<QAbstractItemView*(QWidget* window)> make;
};

const ViewKind kKinds[] = {
    {"QTreeWidget",
     [](QWidget* window) -> QAbstractItemView* {
         auto* view = new QTreeWidget(window);
         view->setRootIsDecorated(false);
         for (const char* text : {"apple", "banana", "cherry"})
             (new QTreeWidgetItem(view, {QString::fromLatin1(text)}))->setCheckState(0, Qt::Unchecked);
         return view;
     }},
    {"QListWidget",
     [](QWidget* window) -> QAbstractItemView* {
         auto* view = new QListWidget(window);
         for (const char* text : {"apple", "banana", "cherry"})
             (new QListWidgetItem(QString::fromLatin1(text), view))->setCheckState(Qt::Unchecked);
         return view;
     }},
    {"QTableWidget",
     [](QWidget* window) -> QAbstractItemView* {
         auto* view = new QTableWidget(3, 1, window);
         int row = 0;
         for (const char* text : {"apple", "banana", "cherry"}) {
             auto* item = new QTableWidgetItem(QString::fromLatin1(text));
             item->setCheckState(Qt::Unchecked);
             item->setFlags(item->flags() & ~Qt::ItemIsEditable);
             view->setItem(row++, 0, item);
         }
         return view;
     }},
};

// Counts the copy keys that reach the window after the view.
class CopyKeysSeen final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

struct Shown {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QAbstractItemView* view = nullptr;

    Shown(const ViewKind& kind, bool guarded)
    {
        view = kind.make(window.get());
        view->setGeometry(0, 0, 300, 200);
        if (guarded)
            platform::copyNothing(*view);
        window->resize(300, 200);
        window->show();
        view->setFocus();
    }
    QModelIndex row(int r) const { return view->model()->index(r, 0); }
    bool ticked(int r) const
    {
        return row(r).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    }
};

}  // namespace

// With a row current, Ctrl+C and Ctrl+Insert put that row's text on the
// clipboard in an ordinary view, and leave the clipboard as it was in a
// guarded one. Either way the current row stays, and the keys go on to the
// window as they did.
TEST(ItemViewCopy, CopyKeysLeaveTheClipboardAsItWas)
{
    for (const ViewKind& kind : kKinds) {
        for (const bool guarded : {false, true}) {
            for (const Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
                SCOPED_TRACE(std::string(kind.name) + (guarded ? ", guarded" : ", ordinary")
                             + (key == Qt::Key_C ? ", Ctrl+C" : ", Ctrl+Insert"));
                Shown shown(kind, guarded);
                CopyKeysSeen seen;
                shown.window->installEventFilter(&seen);
                shown.view->setCurrentIndex(shown.row(1));
                QGuiApplication::clipboard()->setText(kHeld);
                QTest::keyClick(shown.view, key, Qt::ControlModifier);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), guarded ? kHeld : QStringLiteral("banana"));
                EXPECT_EQ(shown.view->currentIndex(), shown.row(1));
                EXPECT_EQ(seen.count, 1);
            }
        }
    }
}

// On a guarded view the keys that move, tick, find and open a row do as
// they do on any view: Down moves the current row, Space ticks it, a typed
// letter finds the row it begins, Enter and a double click open the row.
TEST(ItemViewCopy, KeysThatMoveTickAndOpenStillWork)
{
    for (const ViewKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Shown shown(kind, true);
        QAbstractItemView* view = shown.view;
        QSignalSpy activated(view, &QAbstractItemView::activated);
        QSignalSpy doubleClicked(view, &QAbstractItemView::doubleClicked);
        view->setCurrentIndex(shown.row(0));

        QTest::keyClick(view, Qt::Key_Down);
        EXPECT_EQ(view->currentIndex(), shown.row(1));
        QTest::keyClick(view, Qt::Key_Space);
        EXPECT_TRUE(shown.ticked(1));
        EXPECT_FALSE(shown.ticked(0));
        QTest::keyClick(view, Qt::Key_C);
        EXPECT_EQ(view->currentIndex(), shown.row(2));

        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(activated.size(), 1);
        EXPECT_EQ(activated.at(0).at(0).value<QModelIndex>(), shown.row(2));

        // A double click comes after the click of its first press.
        const QPoint at = view->visualRect(shown.row(0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(doubleClicked.size(), 1);
        EXPECT_EQ(doubleClicked.at(0).at(0).value<QModelIndex>(), shown.row(0));
    }
}
