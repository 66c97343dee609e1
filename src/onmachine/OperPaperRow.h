#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariantList>
#include <array>

namespace platform {
class Database;
}

namespace onmachine {

// One row of a subject's on-machine table: the three questions of set TH.
struct OperPaperRow {
    int TH = 0;
    std::array<QString, 3> TM;     // question texts (RTF)
    std::array<QString, 3> FZ;     // full marks
    std::array<QString, 3> DABZ;   // answer keys
    std::array<QString, 3> PX;     // analyses (RTF)
    std::array<QString, 3> NOTES;  // study notes, empty when none
};

struct OperPaperQuery {
    QString sql;
    QVariantList params;
};

// "SELECT * FROM <table> WHERE TH = ?" with the set number bound; the sql is
// empty for an unknown subject code.
OperPaperQuery OperPaperRowQuery(const QString& subjectCode, int topicId);

enum OperPaperError { UnknownSubject = 1, QueryFailed, RowMissing };

// Reads the row of set topicId; exactly one row is expected.
platform::Result<OperPaperRow> ReadOperPaperRow(platform::Database& db, const QString& subjectCode,
                                                int topicId);

// What a question box shows instead of a question its row cannot give:
// "题库已损坏，无法读取第 7 套试题：" and the reason.
QString DamagedBankText(int topicId, const QString& reason);

}  // namespace onmachine
