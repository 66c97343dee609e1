#pragma once

namespace grading {

// The four matching rules; PC_Gradix, CAA_Gradix and JAVA_Gradix forward to C3 and C2.
enum class Grader { Vb, C2, C3, Vf };

// One call of an entry point: grades the answer folder against the key at
// keyPath and replaces "Gradix.Log" in the folder. 1 once the log is written;
// 0 when the key, an existing candidate file or the log cannot be read or
// written, and then an earlier log stays as it was. Never throws.
int gradeAnswerFolder(Grader grader, const char* answerFolder, const char* keyPath) noexcept;

}  // namespace grading
