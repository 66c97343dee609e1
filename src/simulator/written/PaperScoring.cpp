/*
 * Compares the handed-in answers with the paper's rows and turns each question into a row of
 * display text. scorePaper goes through the choice questions and then the fill-in questions,
 * pairing paper and answers by position. The total is read back from the points column afterwards,
 * so it is built from the very figures the list shows.
 */
#include "simulator/written/PaperScoring.h"

namespace simulator::written {

namespace {

const QString& answerAt(const std::vector<QString>& letters, size_t i)
{
    // The function returns a reference, so the empty answer for a question past the end has to
    // outlive the call; a local string would dangle.
    static const QString none;
    return i < letters.size() ? letters[i] : none;
}

QString blankAnswerAt(const HandedInAnswers& answers, size_t question, int blank)
{
    if (question >= answers.blanks.size() || blank < 0 || blank >= 4)
        return QString();
    return answers.blanks[question][size_t(blank)];
}

ScoreRow headingRow(Section section)
{
    ScoreRow row;
    row.heading = true;
    row.section = section;
    row.columns[0] = section == Section::Choice ? QStringLiteral("选择题") : QStringLiteral("填空题");
    return row;
}

void mark(ScoreRow& row, bool right)
{
    row.right = right;
    row.columns[0] = right ? QStringLiteral("T") : QStringLiteral("F");
}

ScoreRow choiceScore(size_t index, const std::optional<WrittenChoiceRow>& paperRow, const QString& letter)
{
    ScoreRow row;
    row.section = Section::Choice;
    row.number = qint32(index + 1);
    row.columns[1] = QString::number(row.number);
    const Currency full = paperRow ? paperRow->Mark_Value : Currency();
    row.columns[2] = full.text();
    row.columns[4] = paperRow ? paperRow->Answers : QString();
    row.columns[5] = letter;
    // A missing row has no right answer; nothing the candidate chose matches it.
    const bool right = paperRow && row.columns[5] == row.columns[4];
    row.columns[3] = right ? row.columns[2] : QStringLiteral("0");
    mark(row, right);
    return row;
}

ScoreRow blankScore(size_t index, const std::optional<WrittenBlankRow>& paperRow,
                    const HandedInAnswers& answers)
{
    ScoreRow row;
    row.section = Section::Blank;
    row.number = qint32(index + 1);
    row.columns[1] = QString::number(row.number);
    if (!paperRow) {
        row.columns[2] = QStringLiteral("0");
        row.columns[3] = QStringLiteral("0");
        mark(row, false);
        return row;
    }
    const int n = paperRow->Empty_Number;
    const int blanks = qBound(0, n, 4);
    const auto accepted = acceptedAnswers(paperRow->Answers, blanks);
    Currency got;
    QString rightText;
    QString givenText;
    for (int k = 0; k < blanks; ++k) {
        const QString given = blankAnswerAt(answers, index, k);
        const QString key = blankMatchKey(given);
        QStringList shown;
        for (const QString& x : accepted[size_t(k)]) {
            shown << x;
            // The break pays a blank once even if several alternatives match, and it ends the
            // right-answer text there: with a, b and c accepted and "B" given, the column shows
            // 1.(a或b).
            if (blankMatchKey(x) == key) {
                got = got + paperRow->Mark_Value;
                break;
            }
        }
        const QString number = QString::number(k + 1);
        rightText += (k == 0 ? QString() : QStringLiteral(" ")) + number + QStringLiteral(".(")
                     + shown.join(QStringLiteral("或")) + u')';
        givenText += number + QStringLiteral(".(") + given + u')';
    }
    const Currency full = qint64(n) * paperRow->Mark_Value;
    row.columns[2] = full.text();
    row.columns[3] = got.text();
    row.columns[4] = rightText;
    row.columns[5] = givenText;
    // Right only when the points reach the full marks: with 3 blanks at 2 marks each and two
    // matches, got is 4 and full is 6, so the row shows F, yet its 4 points still count in the
    // total.
    mark(row, got == full);
    return row;
}

}  // namespace

// Spaces inside the text stay, so " Ab C " becomes "ab c"; a tab or a full-width space at an end
// stays too. For text of spaces alone, begin runs up to end and the second loop stops at once,
// which gives an empty key.
QString blankMatchKey(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin).toLower();
}

ScoredPaper scorePaper(const PaperRows& paper, const HandedInAnswers& answers)
{
    ScoredPaper out;
    if (!paper.choice.empty())
        out.rows.push_back(headingRow(Section::Choice));
    for (size_t i = 0; i < paper.choice.size(); ++i)
        out.rows.push_back(choiceScore(i, paper.choice[i], answerAt(answers.letters, i)));
    if (!paper.blank.empty())
        out.rows.push_back(headingRow(Section::Blank));
    for (size_t h = 0; h < paper.blank.size(); ++h)
        out.rows.push_back(blankScore(h, paper.blank[h], answers));

    // Rounding inside the loop is not the same as rounding the sum: three rows of 0.4 stay at 0
    // when rounded to the nearest whole each time.
    Currency total;
    for (const ScoreRow& row : out.rows)
        total = (total + Currency::parse(row.columns[3])).roundedWhole();
    out.total = total;
    return out;
}

}  // namespace simulator::written
