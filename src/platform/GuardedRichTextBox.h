#pragma once

#include "platform/CopyGuardedBox.h"

namespace platform {

// A copy-guarded box in which no text stays selected either: every key
// release, and every mouse release, collapses the selection.
class GuardedRichTextBox final : public CopyGuardedBox {
public:
    using CopyGuardedBox::CopyGuardedBox;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void collapseSelection();
};

}  // namespace platform
