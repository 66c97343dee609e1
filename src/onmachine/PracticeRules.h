#pragma once

#include <QString>
#include <optional>

namespace onmachine {

// The notes drop-down of the practice window for the note field's value
// (nothing for Null): the add item turns into the delete item while a note exists.
struct NotesMenuState {
    bool noteExists = false;
    QString addPicture;  // normal picture of NotesAddPic
    bool modifyAndViewVisible = false;  // NotesDelPic and NotesViewPic
};
NotesMenuState notesMenuFor(const std::optional<QString>& noteField);

// Normal and highlighted pictures of the add item by whether a note exists.
QString notesAddPicture(bool noteExists, bool highlighted);

// "第5 套 第1 题 ": the name proposed for a new note.
QString proposedNoteName(int setShown, int questionShown);

// Solution movies exist for the first 30 sets only.
constexpr int kLastSetWithMovie = 30;
inline bool solutionMovieOffered(qint32 topicId) { return topicId <= kLastSetWithMovie; }
QString movieRefusalText();

}  // namespace onmachine
