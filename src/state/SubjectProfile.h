#pragma once

#include <QString>
#include <QStringList>

namespace state {

// One row of SubjectProfile: what a subject letter of the level file selects.
struct SubjectProfileEntry {
    QString code;
    QString SubjectTitle;
    QString IdeName;  // empty for subjects without a development tool
};

// The profile of a subject letter, or nullptr for a letter Tarvo does not know.
const SubjectProfileEntry* findSubjectProfile(const QString& code);

// TableFamily: the table-name prefix of a subject ("TWO_C" for "T"); empty for
// an unknown letter.
QString TableFamily(const QString& code);

// The subject's tables by kind. Most are the prefix and the kind, but "P"
// takes its written items from TWO_C_XZT and "L" shares ONE_XZT and ONE_SPCJ.
QString sjtTable(const QString& code);
QString xztTable(const QString& code);
QString spcjTable(const QString& code);
// Every subject's item table, each once.
QStringList xztTables();

// Tables whose names are the same for every subject.
inline QString penAnswerTable() { return QStringLiteral("DA"); }
inline QString commonBasicsTable() { return QStringLiteral("TWO_GJ"); }

}  // namespace state
