#pragma once

#include <QString>

class QTextEdit;

namespace platform {

// Boxes that show a question, an answer or a paper open at the beginning of
// their text, whether they are filled before or after they are first shown.
// A fill through a cursor leaves the box's own cursor after the inserted
// text, and a box scrolls to its cursor when it is first shown; a box that
// is already shown keeps its scroll position, or stops a few pixels short
// of the top when it only moves its cursor back.

// Puts the box's cursor at the start of its text and both scroll bars at 0.
void showFromStart(QTextEdit* box);

// Replaces the box's content by the rich text (see readRtf) and shows it from its start.
void showRichText(QTextEdit* box, const QString& rtf);

}  // namespace platform
