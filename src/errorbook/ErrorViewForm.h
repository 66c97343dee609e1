#pragma once

#include "errorbook/ErrorBookWindow.h"

#include <QPixmap>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class GuardedRichTextBox;
}

namespace errorbook {

// The entries of the knowledge point in CurrentPoint: their questions on the
// left, a ticked list with paper, item and reference answer on the right,
// the answers window and the removal of the ticked entries below. When the
// point has no entries left it says so and goes back to the point list.
class ErrorViewForm final : public QWidget {
public:
    explicit ErrorViewForm(ErrorBookDeps deps, QWidget* parent = nullptr);

    // Rebuilds the list and the questions from the error book.
    void ArrangeError();

    int listedChoiceCount() const { return m_choiceCount; }
    int listedBlankCount() const { return m_blankCount; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tickGroup(QTreeWidgetItem* row, int column);
    void removeTicked();
    void leaveEmpty();
    void leave();

    ErrorBookDeps m_deps;
    QPixmap m_background;
    platform::GuardedRichTextBox* m_tm = nullptr;
    QTreeWidget* m_lv = nullptr;
    int m_choiceCount = 0;
    int m_blankCount = 0;
    bool m_building = false;
    bool m_leaving = false;
};

}  // namespace errorbook
