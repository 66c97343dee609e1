/*
 * Turns requests into modal Qt dialogs and their results back into plain answers. For a message
 * box, the list from buttonsOf drives the buttons shown, their captions, the default button and
 * the translation of the pressed button into a MsgAnswer. For opening a file, makeOpenFileDialog
 * builds the dialog, and openFile runs it and hands out one path or nothing. Both block until the
 * user is done, and both take the active window as parent.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace platform {

namespace {

// The order matters: message takes request.defaultButton as an index into this list, so 1 under
// YesNo means No. The list is never empty, which front() and the fallback index 0 in message rely
// on.
std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> buttonsOf(MsgButtons b)
{
    using SB = QMessageBox::StandardButton;
    switch (b) {
    case MsgButtons::Ok: return {{SB::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{SB::Ok, MsgAnswer::Ok}, {SB::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{SB::Yes, MsgAnswer::Yes}, {SB::No, MsgAnswer::No}};
    case MsgButtons::YesNoCancel:
        return {{SB::Yes, MsgAnswer::Yes}, {SB::No, MsgAnswer::No}, {SB::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::RetryCancel: return {{SB::Retry, MsgAnswer::Retry}, {SB::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{SB::Abort, MsgAnswer::Abort}, {SB::Retry, MsgAnswer::Retry}, {SB::Ignore, MsgAnswer::Ignore}};
    }
    return {{SB::Ok, MsgAnswer::Ok}};
}

QString captionOf(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QStringLiteral("确定");
    case MsgAnswer::Cancel: return QStringLiteral("取消");
    case MsgAnswer::Yes: return QStringLiteral("是(&Y)");
    case MsgAnswer::No: return QStringLiteral("否(&N)");
    case MsgAnswer::Retry: return QStringLiteral("重试(&R)");
    case MsgAnswer::Abort: return QStringLiteral("中止(&A)");
    case MsgAnswer::Ignore: return QStringLiteral("忽略(&I)");
    }
    return {};
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(iconOf(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto buttons = buttonsOf(request.buttons);
    QMessageBox::StandardButtons all;
    for (const auto& [sb, answer] : buttons)
        all |= sb;
    // The buttons exist only from here on; button(sb) would return null before this call.
    box.setStandardButtons(all);
    const int def = (request.defaultButton >= 0 && request.defaultButton < int(buttons.size()))
                        ? request.defaultButton : 0;
    // The boxes carry the captions a Chinese desktop gives them, whatever the locale.
    for (const auto& [sb, answer] : buttons)
        box.button(sb)->setText(captionOf(answer));
    box.setDefaultButton(buttons[size_t(def)].first);
    // Has to come before exec, because changing the flags of a window already shown hides it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const auto& [sb, answer] : buttons) {
        if (sb == pressed)
            return answer;
    }
    // Closed with the window's close button: the answer a cancel would give,
    // or the only button's.
    for (const auto& [sb, answer] : buttons) {
        if (answer == MsgAnswer::Cancel || answer == MsgAnswer::No)
            return answer;
    }
    // Without a Cancel or a No, the first button answers: Ok in a box with Ok alone, Abort for
    // AbortRetryIgnore.
    return buttons.front().second;
}

std::unique_ptr<QFileDialog> makeOpenFileDialog(const OpenFileRequest& request, QWidget* parent)
{
    QString folder = request.startFolder;
    // Without a start folder the dialog opens where the file named in the request lies; a relative
    // name is resolved against the current directory.
    if (folder.isEmpty() && !request.fileName.isEmpty())
        folder = QFileInfo(request.fileName).absolutePath();
    auto dialog = std::make_unique<QFileDialog>(parent, request.title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The entries show their names only, so the patterns after them can differ
    // from what the name says.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    QStringList entries;
    for (const FileFilter& f : request.filters) {
        QStringList patterns;
        for (const QString& p : f.patterns)
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        // Qt takes the patterns from the brackets: the name "Text" with "*.txt" and "*.*" gives
        // "Text (*.txt *)", of which the user sees "Text".
        entries << f.name + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!entries.isEmpty())
        dialog->setNameFilters(entries);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

std::optional<QString> QtDialogs::openFile(const OpenFileRequest& request)
{
    // The dialog has both a parent and an owner here; deleting it through the unique_ptr takes it
    // off the parent's list of children, so it is not deleted twice.
    const auto dialog = makeOpenFileDialog(request, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog->selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

}  // namespace platform
