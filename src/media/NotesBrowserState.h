#pragma once

#include <QString>

namespace media {

// Which half of the notes browser's right side is on view.
enum class NotesPane { List, Note };

// The three edit buttons of the notes browser.
enum class NoteButton { Modify, Save, Delete };

// What the notes browser keeps between its events, and the pictures its edit
// buttons show for it. The window mirrors it in its controls.
class NotesBrowserState {
public:
    // The key of the tree's root node.
    static QString rootKey() { return QStringLiteral("root"); }

    NotesPane pane = NotesPane::List;
    bool editing = false;
    // The key of the selected tree node; empty when none is selected.
    QString selectedKey;
    // The set that going to the question opens.
    qint16 SelectedNoteTH = 0;
    // The note that a save writes.
    QString EditingNoteKey;
    bool goToEnabled = false;

    // A note's node (not the root) is selected.
    bool noteSelected() const;
    // Whether a click on the button acts in this state (Modify also needs a
    // list row, which the window checks).
    bool acts(NoteButton button) const;
    // The picture of a button at a refresh: available or unavailable.
    QString picture(NoteButton button) const;
    // The picture of a button while `held` is held down: the pressed picture
    // where the click will act, the refresh picture otherwise.
    QString pictureWhileHeld(NoteButton button, NoteButton held) const;
    QString goToPicture() const;

    // "res\\笔记修改1.bmp" and so on: look 1 available, 2 pressed, 3 unavailable.
    static QString buttonPicture(NoteButton button, int look);
};

}  // namespace media
