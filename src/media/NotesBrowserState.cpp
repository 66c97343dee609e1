/*
 * Derives what the notes browser's edit buttons do and show from the selected key and the editing
 * flag. The window writes the public fields directly and nothing is signalled, so it must ask for
 * the pictures again after a change. acts() and picture() have to stay in step: a button shows
 * look 1 exactly when its click acts, and look 3 otherwise.
 */
#include "media/NotesBrowserState.h"

namespace media {

bool NotesBrowserState::noteSelected() const
{
    return !selectedKey.isEmpty() && selectedKey != rootKey();
}

bool NotesBrowserState::acts(NoteButton button) const
{
    if (!noteSelected())
        return false;
    switch (button) {
    case NoteButton::Modify:
        return !editing;
    case NoteButton::Save:
        return editing;
    case NoteButton::Delete:
        return true;
    }
    return false;
}

QString NotesBrowserState::picture(NoteButton button) const
{
    if (!noteSelected())
        return buttonPicture(button, 3);
    switch (button) {
    case NoteButton::Modify:
        return buttonPicture(button, editing ? 3 : 1);
    case NoteButton::Save:
        return buttonPicture(button, editing ? 1 : 3);
    case NoteButton::Delete:
        return buttonPicture(button, 1);
    }
    return {};
}

QString NotesBrowserState::pictureWhileHeld(NoteButton button, NoteButton held) const
{
    // While editing, holding Save gives look 2, but holding Modify keeps look 3 because its click
    // would do nothing.
    if (button == held && acts(button))
        return buttonPicture(button, 2);
    return picture(button);
}

QString NotesBrowserState::goToPicture() const
{
    return goToEnabled ? QStringLiteral("res\\img\\cxzt001.bmp") : QStringLiteral("res\\img\\cxzt003.bmp");
}

QString NotesBrowserState::buttonPicture(NoteButton button, int look)
{
    const char16_t* stem = u"笔记修改";
    if (button == NoteButton::Save)
        stem = u"笔记保存";
    else if (button == NoteButton::Delete)
        stem = u"笔记删除";
    return QStringLiteral("res\\") + QString::fromUtf16(stem) + QString::number(look)
           + QStringLiteral(".bmp");
}

}  // namespace media
