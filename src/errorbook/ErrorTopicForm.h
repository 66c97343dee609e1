#pragma once

#include "errorbook/ErrorBookWindow.h"

#include <QPixmap>
#include <QWidget>

class QListWidget;

namespace errorbook {

// The entry window of the error book: the knowledge points that hold
// entries, in filing order. 查看 and 重做 hand the chosen point to
// the viewer or the redo paper through CurrentPoint; 返回 goes back to the
// main menu.
class ErrorTopicForm final : public QWidget {
    Q_OBJECT
public:
    explicit ErrorTopicForm(ErrorBookDeps deps, QWidget* parent = nullptr);

    // Fills the list anew from the error book, with no line selected. The
    // main menu and the redo paper call it by name.
    Q_INVOKABLE void ArrangeList();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool takeChosenPoint();
    void view();
    void redo();
    void back();

    ErrorBookDeps m_deps;
    QPixmap m_background;
    QListWidget* m_list = nullptr;
    bool m_leaving = false;
};

}  // namespace errorbook
