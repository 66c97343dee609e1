/*
 * Turns a subject code, set number and ticket number into the table, archive and folder names the
 * on-machine side uses. The archive paths are built from the archive names, and these from
 * SetDigits, so a change to the digit rule reaches every archive lookup. The folder path is built
 * from the folder name in the same way.
 */
#include "onmachine/SetNames.h"

#include "platform/Paths.h"

#include <utility>

namespace onmachine {

QString OperTableName(const QString& subjectCode)
{
    static const std::pair<const char*, const char*> tables[] = {
        {"T", "TWO_C_SJT"},      {"C", "TWO_CAA_SJT"},    {"V", "TWO_JAVA_SJT"},
        {"B", "TWO_VB_SJT"},     {"P", "TWO_VF_SJT"},     {"A", "TWO_ACCESS_SJT"},
        {"D", "THREE_DATA_SJT"}, {"N", "THREE_NET_SJT"},  {"I", "THREE_INFO_SJT"},
        {"O", "ONE_SJT"},        {"L", "ONE_B_SJT"},
    };
    // The comparison is case-sensitive: "t" finds no table.
    for (const auto& [code, table] : tables) {
        if (subjectCode == QLatin1String(code))
            return QLatin1String(table);
    }
    return {};
}

QString SetDigits(const QString& subjectCode, int topicId)
{
    static const QString threeDigitCodes[] = {QStringLiteral("D"), QStringLiteral("T"),
                                              QStringLiteral("N"), QStringLiteral("I")};
    int width = 2;
    for (const QString& code : threeDigitCodes) {
        if (subjectCode == code)
            width = 3;
    }
    // The width is a minimum, so nothing is cut: set 7 gives "007" for "T" and "07" for "B", and
    // set 123 stays "123" for both.
    return QStringLiteral("%1").arg(topicId, width, 10, QLatin1Char('0'));
}

QString QuestionArchiveName(const QString& subjectCode, int topicId)
{
    return subjectCode + SetDigits(subjectCode, topicId) + QStringLiteral("Question.KZP");
}

QString AnswerArchiveName(const QString& subjectCode, int topicId)
{
    return subjectCode + SetDigits(subjectCode, topicId) + QStringLiteral("Answer.KZP");
}

QString QuestionArchivePath(const platform::AppPaths& paths, const QString& subjectCode, int topicId)
{
    return paths.path(QStringLiteral("TOPRAR\\") + QuestionArchiveName(subjectCode, topicId));
}

QString AnswerArchivePath(const platform::AppPaths& paths, const QString& subjectCode, int topicId)
{
    return paths.path(QStringLiteral("TOPRAR\\") + AnswerArchiveName(subjectCode, topicId));
}

QString CandidateFolderName(int examMode, const QString& ticketNumber)
{
    if (examMode == 0)
        return QStringLiteral("00000000");
    // Tickets that differ only between these two parts share a folder. With fewer than 8
    // characters the parts overlap: "12345" gives "1212345".
    return ticketNumber.left(2) + ticketNumber.right(6);
}

QString CandidateFolderPath(const platform::AppPaths& paths, int examMode, const QString& ticketNumber)
{
    // Joined without a separator, so holvaDir() has to end in one.
    return paths.holvaDir() + CandidateFolderName(examMode, ticketNumber);
}

}  // namespace onmachine
