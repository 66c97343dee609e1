#pragma once

#include <QTextEdit>

namespace platform {

// A rich-text box in which no text stays selected: every mouse or key
// release collapses the selection, so question, answer and analysis texts
// cannot be copied out by selecting them.
class GuardedRichTextBox final : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void collapseSelection();
};

}  // namespace platform
