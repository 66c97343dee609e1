/*
 * Exposes two of the grading rules as entry points, passing both paths unchanged to
 * gradeAnswerFolder and returning its result.
 */
#include "grading/EntryPoints.h"

#include "grading/Grader.h"

using grading::Grader;
using grading::gradeAnswerFolder;

int C2_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::C2, answerFolder, keyPath);
}

int C3_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::C3, answerFolder, keyPath);
}
