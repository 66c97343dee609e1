/*
 * Checks how names and paths are derived from a subject code, a set number, a mode and a ticket
 * number. Most tests run a table of inputs through the pure naming functions. The path tests then
 * join such names to folders given by AppPaths, built over a temporary directory, so no real
 * installation is read.
 */
#include "onmachine/SetNames.h"

#include "fakes/QtPrinters.h"
#include "platform/Paths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace onmachine;

TEST(SetNamesTest, ArchiveNames)
{
    // The number is padded to three digits for T, D, N and I, but to two for P, B and O. The width
    // is a minimum: T with 1234 keeps all four digits, and B with 105 keeps three.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"T", 7, "T007Question.KZP", "T007Answer.KZP"},
        {"T", 45, "T045Question.KZP", "T045Answer.KZP"},
        {"T", 100, "T100Question.KZP", "T100Answer.KZP"},
        {"T", 105, "T105Question.KZP", "T105Answer.KZP"},
        {"T", 1234, "T1234Question.KZP", "T1234Answer.KZP"},
        {"P", 5, "P05Question.KZP", "P05Answer.KZP"},
        {"B", 7, "B07Question.KZP", "B07Answer.KZP"},
        {"B", 12, "B12Question.KZP", "B12Answer.KZP"},
        {"B", 105, "B105Question.KZP", "B105Answer.KZP"},
        {"D", 9, "D009Question.KZP", "D009Answer.KZP"},
        {"N", 10, "N010Question.KZP", "N010Answer.KZP"},
        {"I", 1, "I001Question.KZP", "I001Answer.KZP"},
        {"O", 3, "O03Question.KZP", "O03Answer.KZP"},
    };
    for (const auto& [code, set, question, answer] : cases) {
        SCOPED_TRACE(question);
        EXPECT_EQ(QuestionArchiveName(QString::fromUtf8(code), set), QString::fromUtf8(question));
        EXPECT_EQ(AnswerArchiveName(QString::fromUtf8(code), set), QString::fromUtf8(answer));
    }
}

TEST(SetNamesTest, ArchivePathsLieInTopRar)
{
    QTemporaryDir tmp;
    // Only the folder is made, not the archives: a path is built whether or not its file exists.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("prog/TOPRAR"))));
    const platform::AppPaths paths(tmp.filePath(QStringLiteral("prog")));
    EXPECT_EQ(QuestionArchivePath(paths, QStringLiteral("T"), 7),
              tmp.filePath(QStringLiteral("prog/TOPRAR/T007Question.KZP")));
    EXPECT_EQ(AnswerArchivePath(paths, QStringLiteral("B"), 12),
              tmp.filePath(QStringLiteral("prog/TOPRAR/B12Answer.KZP")));
}

TEST(SetNamesTest, CandidateFolders)
{
    // Mode 0 ignores the ticket. Mode 1 joins its first two characters and its last six, which
    // overlap in a short ticket: 1234567 gives 12 and 234567, and 7 gives 7 twice.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "3601021700012347", "00000000"},
        {0, "", "00000000"},
        {1, "3601021700012347", "36012347"},
        {1, "3601021700012340", "36012340"},
        {1, "1234567", "12234567"},
        {1, "7", "77"},
        {2, "36010217", "36010217"},
    };
    for (const auto& [mode, ticket, name] : cases) {
        SCOPED_TRACE(ticket);
        EXPECT_EQ(CandidateFolderName(mode, QString::fromUtf8(ticket)), QString::fromUtf8(name));
    }

    QTemporaryDir tmp;
    const platform::AppPaths paths(tmp.filePath(QStringLiteral("prog")), tmp.path());
    EXPECT_EQ(CandidateFolderPath(paths, 0, QStringLiteral("3601021700012347")),
              tmp.filePath(QStringLiteral("HOLVA/00000000")));
    EXPECT_EQ(CandidateFolderPath(paths, 1, QStringLiteral("3601021700012347")),
              tmp.filePath(QStringLiteral("HOLVA/36012347")));
}

TEST(SetNamesTest, OperTables)
{
    // The code must match exactly: an unknown letter, a lowercase one or a longer text yields an
    // empty table name.
    const std::pair<const char*, const char*> cases[] = {
        {"T", "TWO_C_SJT"},      {"C", "TWO_CAA_SJT"},   {"V", "TWO_JAVA_SJT"},  {"B", "TWO_VB_SJT"},
        {"P", "TWO_VF_SJT"},     {"A", "TWO_ACCESS_SJT"}, {"D", "THREE_DATA_SJT"}, {"N", "THREE_NET_SJT"},
        {"I", "THREE_INFO_SJT"}, {"O", "ONE_SJT"},        {"L", "ONE_B_SJT"},     {"X", ""},
        {"t", ""},               {"TWO_C", ""},
    };
    for (const auto& [code, table] : cases)
        EXPECT_EQ(OperTableName(QString::fromUtf8(code)), QString::fromUtf8(table)) << code;
}
