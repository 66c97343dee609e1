#pragma once

#include "SampleInstall.h"
#include "WrittenBank.h"

#include <QString>

#include <vector>

namespace sample {

// Quillex's written papers: content/quillex/1.txt, 2.txt, ... in the format of
// the written papers (content/README.md), paper i + 1 at index i. Throws
// std::runtime_error naming the file at fault, also for a fill-in item whose
// blanks differ in points or that has more than four blanks.
std::vector<WrittenPaper> loadQuillexWrittenPapers(const QString& contentDir);

// The text a paper row stores for an item's question: its number, the text,
// and an empty line that keeps it apart from the next question in the sheets.
QString quillexQuestionText(int number, const QString& text);

// The installation step: the papers into CC_Choose and CC_blanks, their count
// into QyvCountTrain.Qyv, and the written-test windows' pictures.
InstallStep quillexWrittenStep();

}  // namespace sample
