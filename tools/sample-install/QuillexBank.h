#pragma once

#include "SampleInstall.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace sample {

// One on-machine paper of Quillex as content/quillex/<code>/<nnn> keeps it:
// the question side (texts, analyses and the files the candidate works on).
struct QuillexPaper {
    int number = 0;  // Copy_ID
    QString folder;
    std::array<QString, 3> texts;                    // One_questions ... Three_questions, plain text
    std::array<QString, 3> analyses;                 // One_Analysis ... Three_Analysis, plain text
    std::vector<std::pair<QString, QString>> files;  // name, text: blank.c, modi.c, prog.c
};

// The candidate's file names of the three questions of subject CC.
const std::array<QString, 3>& quillexQuestionFiles();

// Reads <contentDir>/quillex/CC: paper folders named by three-digit numbers
// that run from 001 without gaps. Throws std::runtime_error naming the file
// at fault.
std::vector<QuillexPaper> loadQuillexBank(const QString& contentDir);

// Writes the papers into the Quillex folder: the rows of CC_Handle (question
// and analysis fields; other fields of a row already there are kept, rows of
// papers no longer in content/ removed), the question archives
// Resour\CC<nnn>Que.QYV with the configured archive password, and the paper
// count in Resour\QyvCountHand.Qyv. Needs the base step first.
void installQuillexBank(const InstallContext& ctx);

}  // namespace sample
