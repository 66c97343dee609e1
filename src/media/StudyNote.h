#pragma once

#include "platform/TimeText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace media {

// The three pieces a stored note text carries.
struct StudyNoteParts {
    QString name;
    QString timeText;
    QString body;
};

// "1@@%%" name "##%%" time "&&%%" body, with no escaping.
QString composeStudyNote(const QString& name, const QString& timeText, const QString& body);

// Reads a note text back by its first markers; nothing when the text cannot
// be read (it may still count as a note).
std::optional<StudyNoteParts> parseStudyNote(const QString& text);

// The body as stored, lines ended by CR LF, from the text a multi-line box
// gives ("\n" lines), and back.
QString storedNoteBody(const QString& boxText);
QString noteBodyForBox(const QString& storedBody);

// A field value holds a note unless it is Null (nothing) or the empty text.
bool holdsStudyNote(const std::optional<QString>& fieldValue);

// The date-and-time text a save stores and the editor shows.
using platform::studyNoteTimeText;

// The note field of a question part: NOTES1 to NOTES3, or the six fields of
// the level-one subjects "L" and "O"; empty for a part without one.
QString studyNoteField(const QString& subjectCode, int part);
// Every note field of the subject, parts in order.
QStringList studyNoteFields(const QString& subjectCode);
// The question-text field beside a note field: TM1 for NOTES1, CZT for CZTNOTES.
QString questionFieldOfNote(const QString& noteField);

// The notes browser's key of a note, NOTES2##17, and its split.
QString noteKey(const QString& noteField, int th);
std::optional<std::pair<QString, int>> splitNoteKey(const QString& key);

// The condition that selects rows holding at least one note, "NOTES1 <> '' Or ...".
QString notesCondition(const QString& subjectCode);

}  // namespace media
