#pragma once

#include "platform/Dialogs.h"

#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

// Dialogs as real modal Qt boxes.
class QtDialogs final : public Dialogs {
public:
    using Dialogs::message;
    MsgAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const OpenFileRequest& request) override;
};

// The open-file dialog of a request, not yet shown. Each filter entry shows
// its name as it stands; "*.*" takes names without a dot too, as on Windows.
std::unique_ptr<QFileDialog> makeOpenFileDialog(const OpenFileRequest& request, QWidget* parent);

}  // namespace platform
