#include "platform/SingleLineBox.h"

#include "platform/RichText.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

qsizetype firstLineEnd(const QString& text)
{
    const auto end = std::find_if(text.cbegin(), text.cend(), isLineEnd);
    return end == text.cend() ? -1 : end - text.cbegin();
}

bool holdsLineEnd(const QString& text)
{
    return firstLineEnd(text) >= 0;
}

QString firstLine(const QString& text)
{
    const qsizetype end = firstLineEnd(text);
    return end < 0 ? text : text.left(end);
}

// Ends the box's current undo step at the cursor. The box does that itself
// around a paste and whenever its cursor moves; a paste of our own has only
// the move: the cursor steps aside and back. An empty box holds no step that
// typing could run on into, and a selection is taken out as a step of its own.
void endUndoStep(QLineEdit& box)
{
    if (box.text().isEmpty() || box.hasSelectedText())
        return;
    const int at = box.cursorPosition();
    box.setCursorPosition(at > 0 ? at - 1 : at + 1);
    box.setCursorPosition(at);
}

// The first line of the text goes in at the cursor or over the selection as
// the box's own paste puts text of one line in: one undo step of its own.
void pasteFirstLine(QLineEdit& box, const QString& text)
{
    const QString line = firstLine(text);
    if (line.isEmpty() && !box.hasSelectedText())
        return;
    endUndoStep(box);
    box.insert(line);
    endUndoStep(box);
}

// The paste of the box's menu: its text ends in the paste key, in whatever
// language the menu speaks.
QAction* pasteAction(const QMenu& menu)
{
    const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QList<QAction*> actions = menu.actions();
    const auto it = std::find_if(actions.cbegin(), actions.cend(),
                                 [&key](const QAction* action) { return action->text().endsWith(key); });
    return it == actions.cend() ? nullptr : *it;
}

// The ways the user pastes or drops text into the box, taken over where the
// text has more than one line: the box would take it whole. What they put in
// is its first line, with the box's undo as for any paste.
class OneLinePaste final : public QObject {
public:
    explicit OneLinePaste(QLineEdit& box) : QObject(&box), m_box(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The box's own destructor sends it events when it is a QLineEdit no
        // longer: it is asked after the event's kind, and only as a QLineEdit.
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::Drop
             && type != QEvent::ContextMenu)
            || qobject_cast<QLineEdit*>(watched) != &m_box || m_box.isReadOnly() || m_forwarding)
            return false;
        switch (type) {
        case QEvent::KeyPress:
            return pasteKey(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            return middleClick(*static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return drop(*static_cast<QDropEvent*>(event));
        case QEvent::ContextMenu:
            return contextMenu(*static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool pasteKey(QKeyEvent& key)
    {
        if (!key.matches(QKeySequence::Paste))
            return false;
        // Under X11 Ctrl+Shift+Insert pastes the selection.
        const bool selection = key.key() == Qt::Key_Insert
                               && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        const QString text =
            QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
        if (!holdsLineEnd(text))
            return false;
        pasteFirstLine(m_box, text);
        key.accept();
        return true;
    }

    // X11 pastes the selection where the middle button is released; the press
    // has put the cursor there.
    bool middleClick(const QMouseEvent& mouse)
    {
        if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!holdsLineEnd(text))
            return false;
        m_box.deselect();
        pasteFirstLine(m_box, text);
        return true;
    }

    // The box drops the first line as it drops any text, at the place and
    // with the selection it gives a drop.
    bool drop(QDropEvent& event)
    {
        const QMimeData* dropped = event.mimeData();
        if (!dropped || !dropped->hasText() || !holdsLineEnd(dropped->text()))
            return false;
        QMimeData line;
        line.setText(firstLine(dropped->text()));
        QDropEvent oneLine(event.position(), event.possibleActions(), &line, event.buttons(), event.modifiers(),
                           event.type());
        oneLine.setDropAction(event.dropAction());
        m_forwarding = true;
        QCoreApplication::sendEvent(&m_box, &oneLine);
        m_forwarding = false;
        event.setDropAction(oneLine.dropAction());
        event.setAccepted(oneLine.isAccepted());
        return true;
    }

    // The box's own menu, whose paste puts in the first line.
    bool contextMenu(const QContextMenuEvent& event)
    {
        QMenu* menu = m_box.createStandardContextMenu();
        if (!menu)
            return false;
        if (QAction* paste = pasteAction(*menu)) {
            QObject::disconnect(paste, nullptr, &m_box, nullptr);
            QLineEdit* box = &m_box;
            connect(paste, &QAction::triggered, box, [box] {
                const QString text = QGuiApplication::clipboard()->text();
                if (holdsLineEnd(text))
                    pasteFirstLine(*box, text);
                else
                    box->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event.globalPos());
        return true;
    }

    QLineEdit& m_box;
    bool m_forwarding = false;  // a drop of the first line, sent on to the box
};

// What no way of pasting brings (an input method's text, the program's own):
// the box hands every change of its text to its validator before it takes
// the change or signals it. What the change put in, between the unchanged
// start and the unchanged end, is cut at its first line end. A change made
// here clears the box's undo, which the pastes above keep.
class OneLine final : public QValidator {
public:
    explicit OneLine(QLineEdit& box) : QValidator(&box), m_text(box.text()) {}

    State validate(QString& input, int& pos) const override
    {
        if (holdsLineEnd(input)) {
            // The box's cursor stands after what went in: the text after it
            // is what followed before.
            const qsizetype most = std::min(input.size(), m_text.size());
            const qsizetype tailMost = std::clamp<qsizetype>(input.size() - pos, 0, most);
            qsizetype tail = 0;
            while (tail < tailMost
                   && input.at(input.size() - 1 - tail) == m_text.at(m_text.size() - 1 - tail))
                ++tail;
            qsizetype head = 0;
            while (head < most - tail && input.at(head) == m_text.at(head))
                ++head;
            const QString inserted = firstLine(input.mid(head, input.size() - head - tail));
            const QString before = input.left(head);
            // Line ends the program put in before go as well.
            input = before + inserted + input.right(tail);
            input.removeIf(isLineEnd);
            pos = int(std::min(input.size(), before.size() + inserted.size()));
        }
        m_text = input;
        return Acceptable;
    }

private:
    mutable QString m_text;
};

}  // namespace

void keepToOneLine(QLineEdit& box)
{
    box.installEventFilter(new OneLinePaste(box));
    box.setValidator(new OneLine(box));
    box.setText(box.text());
}

}  // namespace platform
