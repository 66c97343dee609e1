#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

namespace platform {
class Database;
}

namespace media {

// One field of a set's row in the subject's on-machine table (TH = the set):
// the note fields the editor reads and writes, and the question text beside them.
// table and field come from the programs' fixed names, never from input.
class SetRowFields {
public:
    SetRowFields(platform::Database& db, QString table);

    // The field's text; nothing for Null or for a set without a row.
    platform::Result<std::optional<QString>> read(qint32 th, const QString& field) const;
    // Replaces the field's text; clearing a note writes the empty text.
    platform::Status write(qint32 th, const QString& field, const QString& value) const;

    const QString& table() const { return m_table; }

private:
    platform::Database& m_db;
    QString m_table;
};

}  // namespace media
