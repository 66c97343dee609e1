#pragma once

#include "SampleInstall.h"

#include <QString>

#include <array>
#include <vector>

namespace sample {

// The grading side of one on-machine paper of Quillex as
// content/quillex/CC/<nnn> keeps it.
struct QuillexGradingPaper {
    int number = 0;  // Copy_ID
    QString folder;
    std::array<int, 3> fullMarks{};          // One_Value ... Three_Value
    std::array<QString, 3> scripts;          // One_Answer ... Three_Answer, LF line ends, no final line end
    std::array<QString, 3> answers;          // the reference answers blank.c, modi.c, prog.c
    std::array<QString, 3> expectedOutputs;  // what each reference answer prints
};

// The reference answers' file names, in question order.
const std::array<QString, 3>& quillexAnswerFiles();

// The top folder of a paper's answer archive and the archive's name:
// "CC007Ans", "CC007Ans.QYV".
QString quillexAnswerFolder(int paper);
QString quillexAnswerArchive(int paper);

// Reads <contentDir>/quillex/CC: paper folders named by three-digit numbers
// from 001 without gaps, each with marks.txt, 1-script.txt ... 3-script.txt,
// answer/ and expected/. Throws std::runtime_error naming the file at fault.
std::vector<QuillexGradingPaper> loadQuillexGrading(const QString& contentDir);

// Writes the grading side into the Quillex folder: full marks and grading
// scripts (rich text) of each CC_Handle row (the row is made when missing,
// its other fields kept), and the answer archives Resour\CC<nnn>Ans.QYV with
// the configured archive password. Needs the base step first.
void installQuillexGrading(const InstallContext& ctx);

}  // namespace sample
