#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace media {

// The lecture table of a subject and the text of its tree's root.
struct LectureTable {
    QString table;
    QString rootText;
};

// By SubjectCode; nothing for a code outside the table.
std::optional<LectureTable> lectureTableFor(const QString& subjectCode);

// One chapter node of the tree: key "C" + ZJ, text "第" + ZJ + "章_" + Name.
struct LectureChapter {
    QString key;
    QString text;
    QString file;  // File, relative to "flash\"
};

// The rows of a lecture table in the order the database returns them.
platform::Result<platform::DbRows> readLectureRows(platform::Database& db, const QString& table);

// The chapter nodes of the rows in row order; a row whose key an earlier row
// has already taken gets no node of its own.
std::vector<LectureChapter> lectureChapters(const platform::DbRows& rows);

// The File of the first row whose key is the node's; nothing for the root or
// a key no row has.
std::optional<QString> lectureFileFor(const platform::DbRows& rows, const QString& nodeKey);

}  // namespace media
