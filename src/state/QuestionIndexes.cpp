#include "state/QuestionIndexes.h"

#include "state/SubjectProfile.h"

namespace state {

std::vector<platform::TableIndex> questionIndexes()
{
    std::vector<platform::TableIndex> indexes;
    for (const QString& table : xztTables())
        indexes.push_back({table + QStringLiteral("_TH_XH"), table, QStringLiteral("TH, XH")});
    const QString keys = penAnswerTable();
    // An item's blank keys come in the order of their XH, which the index then
    // gives: without it the planner rather reads the paper's keys by TH alone.
    indexes.push_back({keys + QStringLiteral("_TH_XZT_XH"), keys, QStringLiteral("TH, XZT_XH, XH")});
    indexes.push_back({keys + QStringLiteral("_TH_XH"), keys, QStringLiteral("TH, XH")});
    indexes.push_back({QStringLiteral("TWO_C_ERROR_KEY"), QStringLiteral("TWO_C_ERROR"),
                       QStringLiteral("TH, TY, XH"), true});
    // The same expression as the point's listing compares, or the index is not used.
    indexes.push_back({QStringLiteral("TWO_C_ERROR_POINT"), QStringLiteral("TWO_C_ERROR"),
                       QStringLiteral("COALESCE(POINT, ''), TY")});
    return indexes;
}

}  // namespace state
