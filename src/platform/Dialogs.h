#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// One message box as the programs describe it: text, caption, icon, buttons and
// which button is the default (the first one unless said otherwise).
struct MessageRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0;  // 0-based index into the buttons
};

// One filter entry of the open-file dialog: the text shown for it, such as
// "All Files (*.*)", and its patterns. "*.*" takes every name, with or without a dot.
struct FileFilter {
    QString name;
    QStringList patterns;
    bool operator==(const FileFilter&) const = default;
};

// The open-file dialog: a title, its filter entries (the first one chosen), a
// start folder and the file name it starts with.
struct OpenFileRequest {
    QString title;
    QList<FileFilter> filters;
    QString startFolder;
    QString fileName;
};

// Every message box and file dialog goes through this service, so tests can
// record them and script the answers instead of blocking on a modal box.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer message(const MessageRequest& request) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<QString> openFile(const OpenFileRequest& request) = 0;

    // Shorthand for the common case.
    MsgAnswer message(const QString& text, const QString& caption,
                      MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      int defaultButton = 0)
    {
        return message(MessageRequest{text, caption, icon, buttons, defaultButton});
    }
};

}  // namespace platform
