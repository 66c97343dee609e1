#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace platform {

// Dialogs as real modal Qt boxes.
class QtDialogs final : public Dialogs {
public:
    using Dialogs::message;
    MsgAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const OpenFileRequest& request) override;
};

}  // namespace platform
