/*
 * Maps seven entry points onto the four grading rules, passing both paths on unchanged and
 * returning the 1 or 0 that comes back.
 */
#include "grading/EntryPoints.h"

#include "grading/Grader.h"

using grading::Grader;
using grading::gradeAnswerFolder;

int VB_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::Vb, answerFolder, keyPath);
}

int C2_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::C2, answerFolder, keyPath);
}

int C3_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::C3, answerFolder, keyPath);
}

// Goes through C3_Gradix, so a change of rule there changes this entry point too.
int PC_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return C3_Gradix(answerFolder, keyPath);
}

// Like JAVA_Gradix, follows C2_Gradix, including its line mode for check lines with four bars.
int CAA_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return C2_Gradix(answerFolder, keyPath);
}

int VF_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return gradeAnswerFolder(Grader::Vf, answerFolder, keyPath);
}

int JAVA_Gradix(const char* answerFolder, const char* keyPath) noexcept
{
    return C2_Gradix(answerFolder, keyPath);
}
