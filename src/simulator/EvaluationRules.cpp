/*
 * Works out the values the evaluation window displays, as plain functions of the subject's profile
 * and the scores, with no state kept between calls. The total is made as text first, and its
 * colour is then judged from that text.
 */
#include "simulator/EvaluationRules.h"

#include "simulator/SubjectProfile.h"

namespace simulator::evaluation {

std::vector<ScoreRow> scoreRows(const SubjectProfileEntry& profile, const std::array<QString, 3>& fullMarks,
                                const std::array<qint16, 3>& scores)
{
    std::vector<ScoreRow> rows;
    // The limit of 3 keeps i inside fullMarks and scores, whatever the profile's length.
    for (size_t i = 0; i < profile.questions.size() && i < 3; ++i)
        rows.push_back(
            {QString::number(i + 1), fullMarks[i], profile.questions[i].name, QString::number(scores[i])});
    return rows;
}

QString totalText(const std::array<qint16, 3>& scores)
{
    return QString::number(int(scores[0]) + int(scores[1]) + int(scores[2]));
}

QColor totalColour(const QString& caption)
{
    // Text that is not a number converts to 0 and so turns red; exactly 60 is blue.
    return caption.trimmed().toDouble() >= 60 ? QColor(0, 0, 255) : QColor(255, 0, 0);
}

std::array<QString, 3> questionButtonStems(const SubjectProfileEntry& profile)
{
    return profile.pictureFamilies;
}

QString picturePath(const QString& stem, int state)
{
    return QStringLiteral("Image\\%1%2.jpg").arg(stem).arg(state);
}

int homeCommandLeft(const SubjectProfileEntry& profile)
{
    return profile.questions.size() == 1 ? 1570 : 210;
}

qint32 remainSecondsAfter(const SubjectProfileEntry& profile, qint16 operMode)
{
    return operMode == 1 ? profile.operSeconds : profile.writtenSeconds;
}

QString answerFolderName(const QString& subjectCode, qint32 paper)
{
    // Pads to at least three digits: 7 gives 007, while 1234 keeps all four.
    return subjectCode + QStringLiteral("%1Ans").arg(paper, 3, 10, QLatin1Char('0'));
}

QString answerArchiveName(const QString& subjectCode, qint32 paper)
{
    return answerFolderName(subjectCode, paper) + QStringLiteral(".QYV");
}

}  // namespace simulator::evaluation
