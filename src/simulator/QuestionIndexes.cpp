/*
 * Builds a fresh index list on each call, with two entries per subject profile: one for its choice
 * table and one for its blanks table.
 */
#include "simulator/QuestionIndexes.h"

#include "simulator/SubjectProfile.h"

namespace simulator {

std::vector<platform::TableIndex> questionIndexes()
{
    std::vector<platform::TableIndex> indexes;
    for (const SubjectProfileEntry& p : subjectProfiles()) {
        for (const QString& table : {chooseTable(p.code), blanksTable(p.code)})
            indexes.push_back(
                {table + QStringLiteral("_GroupID_TiID"), table, QStringLiteral("GroupID, TiID")});
    }
    return indexes;
}

}  // namespace simulator
