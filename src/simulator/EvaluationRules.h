#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <vector>

namespace simulator {

struct SubjectProfileEntry;

// What the evaluation window shows of a subject: its rows, kinds, buttons,
// pictures, colours and heights, apart from the widgets.
namespace evaluation {

// The window's two heights in twips.
inline constexpr int collapsedHeight = 5580;
inline constexpr int expandedHeight = 11040;
// What a click on PicAnswer makes of the height.
inline int toggledHeight(int current)
{
    return current == collapsedHeight ? expandedHeight : collapsedHeight;
}

// One row of the score list: "序号", "分值", "试题类型", "考生得分".
struct ScoreRow {
    QString number;
    QString fullMarks;
    QString kind;
    QString score;
};

// The rows of the subject (one or three), from the paper row's full marks
// (text of One_Value ...) and OperScore1 ...
std::vector<ScoreRow> scoreRows(const SubjectProfileEntry& profile, const std::array<QString, 3>& fullMarks,
                                const std::array<qint16, 3>& scores);

// The total as LabScore shows it, and its colour: pure blue from 60 on, pure
// red below, read back from the caption.
QString totalText(const std::array<qint16, 3>& scores);
QColor totalColour(const QString& caption);

// The picture stem of the question buttons HomeCommand, PreCommand and
// NextCommand (empty: the button is hidden), and of the other buttons.
std::array<QString, 3> questionButtonStems(const SubjectProfileEntry& profile);
inline QString exportStem()
{
    return QStringLiteral("ToOperRefeAns");
}
inline QString answerStem()
{
    return QStringLiteral("CKDAJX");
}
inline QString returnStem()
{
    return QStringLiteral("ChReturn");
}
// "Image\<stem><1|2|3>.jpg": 1 normal, 2 highlighted, 3 pressed.
QString picturePath(const QString& stem, int state);

// HomeCommand's left in twips: 1570 (PreCommand's place) when it is the only
// question button, 210 otherwise.
int homeCommandLeft(const SubjectProfileEntry& profile);

// RemainSeconds as the unload sets it back: the subject's time for OperMode
// (1 on-machine test, 0 written test).
qint32 remainSecondsAfter(const SubjectProfileEntry& profile, qint16 operMode);

// The answer archive's top folder and name: "CC058Ans", "CC058Ans.QYV".
QString answerFolderName(const QString& subjectCode, qint32 paper);
QString answerArchiveName(const QString& subjectCode, qint32 paper);

// The export's folder under HOLVA.
inline QString exportFolderName()
{
    return QStringLiteral("答案");
}

}  // namespace evaluation
}  // namespace simulator
