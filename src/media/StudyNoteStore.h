#pragma once

#include "platform/Result.h"

#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace media {

// One field of a set's row in the subject's on-machine table (TH = the set):
// the note fields the editor reads and writes, and the question text beside them.
// table and field come from the programs' fixed names, never from input.
class SetRowFields {
public:
    // A write that found no row of the set (the row was removed meanwhile).
    static constexpr int RowMissing = 100;

    SetRowFields(platform::Database& db, QString table);

    // The field's text; nothing for Null or for a set without a row.
    platform::Result<std::optional<QString>> read(qint32 th, const QString& field) const;
    // Replaces the field's text; clearing a note writes the empty text. A
    // database that refuses the write, and a set without a row, are errors.
    platform::Status write(qint32 th, const QString& field, const QString& value) const;

    const QString& table() const { return m_table; }

private:
    platform::Database& m_db;
    QString m_table;
};

// The notes query: the rows of the subject's on-machine table that hold at
// least one note, by set number. The main menu's check and the notes browser
// run this one query.
QString notesQuery(const QString& subjectCode);

// One readable note as the browser lists it.
struct NoteEntry {
    QString key;  // NoteKey: field "##" set
    QString name;
    QString timeText;
};

// The readable notes of the query's rows, row by row and within a row by
// part; a note that cannot be read is passed over.
std::vector<NoteEntry> noteEntries(const platform::DbRows& rows, const QString& subjectCode);

}  // namespace media
