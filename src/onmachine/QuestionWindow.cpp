#include "onmachine/QuestionWindow.h"

#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"

#include <QWidget>

namespace onmachine {

void closeRefusedQuestionWindow(platform::WindowNavigator& windows, state::ProgramState& state)
{
    // The program closes the window itself: its close is not turned into a hide.
    state.ForceClose = -1;
    windows.unload(QStringLiteral("TipForm"));
    windows.unload(questionWindowName(state.ExamMode));
    if (QWidget* menu = windows.load(QStringLiteral("FunctionForm")))
        menu->setEnabled(true);
    windows.show(QStringLiteral("FunctionForm"));
    state.ExamMode = 0;
}

}  // namespace onmachine
