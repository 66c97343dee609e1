/*
 * Reads and writes single fields of a set's row, and lists the notes found in a subject's rows.
 * notesQuery selects the rows with at least one filled note field, and noteEntries turns such rows
 * into list entries keyed by field and set.
 */
#include "media/StudyNoteStore.h"

#include "media/StudyNote.h"
#include "state/SubjectProfile.h"

namespace media {

SetRowFields::SetRowFields(platform::Database& db, QString table) : m_db(db), m_table(std::move(table)) {}

platform::Result<std::optional<QString>> SetRowFields::read(qint32 th, const QString& field) const
{
    // Table and field names cannot be bound as parameters, so they are joined into the SQL; the
    // set number and the value are bound.
    auto rows = m_db.query(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE TH = ?"), {th});
    if (!rows)
        return rows.error();
    if (rows->empty() || rows->front().isNull(field))
        return std::optional<QString>();
    return std::optional<QString>(rows->front().text(field));
}

platform::Status SetRowFields::write(qint32 th, const QString& field, const QString& value) const
{
    auto changed = m_db.exec(QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + field
                                 + QStringLiteral(" = ? WHERE TH = ?"),
                             {value, th});
    if (!changed)
        return changed.error();
    // An UPDATE that matches no row succeeds in SQL, so the count of changed rows is what reveals
    // a missing set.
    if (changed.value() == 0)
        return platform::Error{RowMissing, QStringLiteral("题库中没有第 %1 套题目的记录").arg(th)};
    return {};
}

QString notesQuery(const QString& subjectCode)
{
    return QStringLiteral("SELECT * FROM ") + state::sjtTable(subjectCode) + QStringLiteral(" WHERE ")
           + notesCondition(subjectCode) + QStringLiteral(" ORDER BY TH");
}

std::vector<NoteEntry> noteEntries(const platform::DbRows& rows, const QString& subjectCode)
{
    std::vector<NoteEntry> entries;
    const QStringList fields = studyNoteFields(subjectCode);
    for (const platform::DbRow& row : rows) {
        const qint32 th = qint32(row.integer(QStringLiteral("TH")));
        for (const QString& field : fields) {
            const QString text = row.text(field);
            // The query asks for just one filled field per row, so the others in the row may be
            // empty.
            if (text.isEmpty())
                continue;
            if (const auto parts = parseStudyNote(text))
                entries.push_back({noteKey(field, th), parts->name, parts->timeText});
        }
    }
    return entries;
}

}  // namespace media
