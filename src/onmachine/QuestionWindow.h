#pragma once

#include <QString>

namespace platform {
class WindowNavigator;
}
namespace state {
struct ProgramState;
}

namespace onmachine {

// The question window the exam bar drives: 0 practice, 1 the mock test.
inline QString questionWindowName(qint32 examMode)
{
    return examMode == 1 ? QStringLiteral("TestOperSubjectForm") : QStringLiteral("ExerOperSubjectForm");
}

// A question window whose candidate folder was refused goes again with its
// exam bar, and the main menu comes back, as after an end without grading.
void closeRefusedQuestionWindow(platform::WindowNavigator& windows, state::ProgramState& state);

}  // namespace onmachine
