#include "media/StudyNoteStore.h"

#include "platform/Database.h"

namespace media {

SetRowFields::SetRowFields(platform::Database& db, QString table) : m_db(db), m_table(std::move(table)) {}

platform::Result<std::optional<QString>> SetRowFields::read(qint32 th, const QString& field) const
{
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
    return {};
}

}  // namespace media
