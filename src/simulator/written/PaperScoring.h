#pragma once

#include "simulator/written/WrittenRows.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace simulator::written {

// One row of the score list: a section heading or a question of the section.
struct ScoreRow {
    bool heading = false;
    Section section = Section::Choice;
    qint32 number = 0;  // the question's TiID; 0 on a heading
    std::array<QString, 6>
        columns;         // type/mark, number, full marks, points, right answer, candidate's answer
    bool right = false;  // "T" in blue; "F" in red
};

struct ScoredPaper {
    std::vector<ScoreRow> rows;
    Currency total;  // whole, rounded after every row
};

// What the candidate handed in: the chosen letter of every choice question
// (empty: none) and the four stored texts of every fill-in question, both by
// question number from 1; a question past the end has no answer.
struct HandedInAnswers {
    std::vector<QString> letters;
    std::vector<std::array<QString, 4>> blanks;
};

// The paper as the scoring reads it: a row per question number from 1, or
// nothing where the table lacks it.
struct PaperRows {
    std::vector<std::optional<WrittenChoiceRow>> choice;
    std::vector<std::optional<WrittenBlankRow>> blank;
};

// Scores the paper and lays out the score list: a heading before each section
// that has questions, then one row per question.
ScoredPaper scorePaper(const PaperRows& paper, const HandedInAnswers& answers);

// Both sides of a match: blanks (U+0020) trimmed at either end, lower case.
QString blankMatchKey(const QString& text);

}  // namespace simulator::written
