/*
 * Keeps a fixed table that ties each subject letter to its display profile, its table prefix and
 * the names of its question tables, and answers lookups on it. The lookups by letter go through
 * findRow, which yields a row or nullptr; the public functions turn nullptr into a null pointer or
 * an empty string. xztTables walks the same table to list the distinct item tables in row order.
 */
#include "state/SubjectProfile.h"

#include <array>

namespace state {

namespace {

// The table names are stored in full, because family plus a suffix would be wrong for some rows:
// "P" has the family TWO_VF but the item table TWO_C_XZT.
struct SubjectRow {
    SubjectProfileEntry profile;
    QString family;
    QString sjt;
    QString xzt;
    QString spcj;
};

// The size in the return type has to follow the number of rows. Too many rows do not compile, but
// too few leave blank rows at the end, and xztTables would then list an empty name.
const std::array<SubjectRow, 11>& subjects()
{
    // Built once, on the first call, and const from then on, so pointers into it stay valid until
    // the program ends.
    static const std::array<SubjectRow, 11> rows{{
        {{QStringLiteral("T"), QStringLiteral("Lintra"), QStringLiteral("Visual C++ 6.0")},
         QStringLiteral("TWO_C"), QStringLiteral("TWO_C_SJT"), QStringLiteral("TWO_C_XZT"),
         QStringLiteral("TWO_C_SPCJ")},
        {{QStringLiteral("C"), QStringLiteral("二级 C++"), QStringLiteral("Visual C++ 6.0")},
         QStringLiteral("TWO_CAA"), QStringLiteral("TWO_CAA_SJT"), QStringLiteral("TWO_CAA_XZT"),
         QStringLiteral("TWO_CAA_SPCJ")},
        {{QStringLiteral("V"), QStringLiteral("二级 Java"), QStringLiteral("Java 2 SDK 1.4.2")},
         QStringLiteral("TWO_JAVA"), QStringLiteral("TWO_JAVA_SJT"), QStringLiteral("TWO_JAVA_XZT"),
         QStringLiteral("TWO_JAVA_SPCJ")},
        {{QStringLiteral("B"), QStringLiteral("二级 VB"), QStringLiteral("Visual Basic 6.0")},
         QStringLiteral("TWO_VB"), QStringLiteral("TWO_VB_SJT"), QStringLiteral("TWO_VB_XZT"),
         QStringLiteral("TWO_VB_SPCJ")},
        {{QStringLiteral("P"), QStringLiteral("二级 VF"), QStringLiteral("Visual FoxPro 6.0")},
         QStringLiteral("TWO_VF"), QStringLiteral("TWO_VF_SJT"), QStringLiteral("TWO_C_XZT"),
         QStringLiteral("TWO_VF_SPCJ")},
        {{QStringLiteral("A"), QStringLiteral("二级 Access"), QString()},
         QStringLiteral("TWO_ACCESS"), QStringLiteral("TWO_ACCESS_SJT"), QStringLiteral("TWO_ACCESS_XZT"),
         QStringLiteral("TWO_ACCESS_SPCJ")},
        {{QStringLiteral("O"), QStringLiteral("一级 MS Office"), QString()},
         QStringLiteral("ONE"), QStringLiteral("ONE_SJT"), QStringLiteral("ONE_XZT"), QStringLiteral("ONE_SPCJ")},
        {{QStringLiteral("L"), QStringLiteral("一级B"), QString()},
         QStringLiteral("ONE_B"), QStringLiteral("ONE_B_SJT"), QStringLiteral("ONE_XZT"), QStringLiteral("ONE_SPCJ")},
        {{QStringLiteral("D"), QStringLiteral("三级数据库技术"), QStringLiteral("Visual C++ 6.0")},
         QStringLiteral("THREE_DATA"), QStringLiteral("THREE_DATA_SJT"), QStringLiteral("THREE_DATA_XZT"),
         QStringLiteral("THREE_DATA_SPCJ")},
        {{QStringLiteral("N"), QStringLiteral("三级网络技术"), QStringLiteral("Visual C++ 6.0")},
         QStringLiteral("THREE_NET"), QStringLiteral("THREE_NET_SJT"), QStringLiteral("THREE_NET_XZT"),
         QStringLiteral("THREE_NET_SPCJ")},
        {{QStringLiteral("I"), QStringLiteral("三级信息管理技术"), QStringLiteral("Visual C++ 6.0")},
         QStringLiteral("THREE_INFO"), QStringLiteral("THREE_INFO_SJT"), QStringLiteral("THREE_INFO_XZT"),
         QStringLiteral("THREE_INFO_SPCJ")},
    }};
    return rows;
}

// The comparison is exact and case-sensitive: "T" finds the first row, "t" finds nothing.
const SubjectRow* findRow(const QString& code)
{
    // Taken by reference, since the address of the row is returned; with a copy it would dangle.
    for (const auto& r : subjects()) {
        if (r.profile.code == code)
            return &r;
    }
    return nullptr;
}

}  // namespace

const SubjectProfileEntry* findSubjectProfile(const QString& code)
{
    const SubjectRow* r = findRow(code);
    return r ? &r->profile : nullptr;
}

QString TableFamily(const QString& code)
{
    const SubjectRow* r = findRow(code);
    return r ? r->family : QString();
}

// "L" has its own table here, ONE_B_SJT, although its other two tables are those of "O".
QString sjtTable(const QString& code)
{
    const SubjectRow* r = findRow(code);
    return r ? r->sjt : QString();
}

QString xztTable(const QString& code)
{
    const SubjectRow* r = findRow(code);
    return r ? r->xzt : QString();
}

QStringList xztTables()
{
    QStringList tables;
    for (const auto& r : subjects()) {
        // "T" and "P" share TWO_C_XZT, "O" and "L" share ONE_XZT, so eleven rows give nine names.
        // questionIndexes builds an index name from each, and a repeated table would give the same
        // index twice.
        if (!tables.contains(r.xzt))
            tables << r.xzt;
    }
    return tables;
}

QString spcjTable(const QString& code)
{
    const SubjectRow* r = findRow(code);
    return r ? r->spcj : QString();
}

}  // namespace state
