/*
 * Fetches one question set from the subject's table and turns its numbered columns into arrays.
 * OperPaperRowQuery builds the statement, ReadOperPaperRow runs it and reports an unknown subject,
 * a failed query or a wrong row count as separate errors. DamagedBankText wraps such a reason for
 * display.
 */
#include "onmachine/OperPaperRow.h"

#include "onmachine/SetNames.h"
#include "platform/Database.h"

namespace onmachine {

OperPaperQuery OperPaperRowQuery(const QString& subjectCode, int topicId)
{
    const QString table = OperTableName(subjectCode);
    if (table.isEmpty())
        return {};
    // A table name cannot be a bound parameter, so it is joined in from OperTableName; the set
    // number is bound.
    return {QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE TH = ?"), {topicId}};
}

platform::Result<OperPaperRow> ReadOperPaperRow(platform::Database& db, const QString& subjectCode,
                                                int topicId)
{
    const OperPaperQuery query = OperPaperRowQuery(subjectCode, topicId);
    if (query.sql.isEmpty())
        return platform::Error{UnknownSubject, QStringLiteral("没有科目 %1 的上机试题").arg(subjectCode)};
    auto rows = db.query(query.sql, query.params);
    if (!rows)
        return platform::Error{QueryFailed, rows.error().message};
    // No row and several rows share one error code, and only the message tells them apart.
    if (rows->size() != 1)
        return platform::Error{
            RowMissing, rows->empty() ? QStringLiteral("题库中没有这套试题")
                                      : QStringLiteral("题库中这套试题有 %1 条记录").arg(rows->size())};
    const platform::DbRow& r = rows->front();
    OperPaperRow row;
    row.TH = int(r.integer(QStringLiteral("TH")));
    // Columns count from 1 and the arrays from 0, so TM3 lands in TM[2].
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        row.TM[i] = r.text(QStringLiteral("TM") + n);
        row.FZ[i] = r.text(QStringLiteral("FZ") + n);
        row.DABZ[i] = r.text(QStringLiteral("DABZ") + n);
        row.PX[i] = r.text(QStringLiteral("PX") + n);
        row.NOTES[i] = r.text(QStringLiteral("NOTES") + n);
    }
    return row;
}

QString DamagedBankText(int topicId, const QString& reason)
{
    return QStringLiteral("题库已损坏，无法读取第 %1 套试题：%2").arg(topicId).arg(reason);
}

}  // namespace onmachine
