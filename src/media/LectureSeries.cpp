/*
 * Turns a subject code into a lecture table, reads its rows and builds the chapter nodes of a tree
 * from them. The calls run from lectureTableFor() to readLectureRows() to lectureChapters(); a
 * chosen node's key then goes to lectureFileFor() with the same rows. Both row functions build
 * keys through keyOf(), so a node's key leads back to the row it was made from.
 */
#include "media/LectureSeries.h"

#include <QSet>

namespace media {

namespace {

QString keyOf(const platform::DbRow& row)
{
    return QStringLiteral("C") + row.text(QStringLiteral("ZJ"));
}

}  // namespace

std::optional<LectureTable> lectureTableFor(const QString& subjectCode)
{
    static const struct {
        const char* codes = nullptr;
        const char* table = nullptr;
        const char16_t* root = nullptr;
    } kTables[] = {
        {"C", "TWO_CAA_SPCJ", u"待定"},
        {"V", "TWO_JAVA_SPCJ", u"待定"},
        {"B", "TWO_VB_SPCJ", u"待定"},
        {"P", "TWO_VF_SPCJ", u"VF视频串讲"},
        {"OL", "ONE_SPCJ", u"待定"},
        {"A", "TWO_ACCESS_SPCJ", u"待定"},
        {"T", "TWO_C_SPCJ", u"Lintra 视频串讲"},
        {"D", "THREE_DATA_SPCJ", u"待定"},
        {"N", "THREE_NET_SPCJ", u"待定"},
        {"I", "THREE_INFO_SPCJ", u"待定"},
    };
    // Keeps an empty code away from at(0) and stops "OL" from matching as a whole.
    if (subjectCode.size() != 1)
        return std::nullopt;
    for (const auto& t : kTables) {
        // Each codes string is a set of single letters, compared with case: "O" and "L" both give
        // ONE_SPCJ, while "t" gives nothing.
        if (QLatin1String(t.codes).contains(subjectCode.at(0)))
            return LectureTable{QString::fromLatin1(t.table), QString::fromUtf16(t.root)};
    }
    return std::nullopt;
}

platform::Result<platform::DbRows> readLectureRows(platform::Database& db, const QString& table)
{
    // The table name comes only from the fixed table above.
    return db.query(QStringLiteral("SELECT * FROM ") + table);
}

std::vector<LectureChapter> lectureChapters(const platform::DbRows& rows)
{
    std::vector<LectureChapter> chapters;
    QSet<QString> keys;
    for (const auto& row : rows) {
        const QString key = keyOf(row);
        // For ZJ values 1, 1, 2 the nodes are C1 and C2; C1 takes its name and file from the first
        // row, the one lectureFileFor() also finds.
        if (keys.contains(key))
            continue;
        keys.insert(key);
        chapters.push_back({key,
                            QStringLiteral("第") + row.text(QStringLiteral("ZJ")) + QStringLiteral("章_")
                                + row.text(QStringLiteral("Name")),
                            row.text(QStringLiteral("File"))});
    }
    return chapters;
}

std::optional<QString> lectureFileFor(const platform::DbRows& rows, const QString& nodeKey)
{
    for (const auto& row : rows) {
        if (keyOf(row) == nodeKey)
            return row.text(QStringLiteral("File"));
    }
    return std::nullopt;
}

}  // namespace media
