/*
 * Opens the written paper window on a given set and hides the main menu. Both start functions only
 * supply a set number and a button state to OpenWrittenPaper(). There TopicID is assigned before
 * the window is loaded, and the menu is hidden last, so a failed load leaves it on screen.
 */
#include "written/PaperOpener.h"

#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "written/choicefrm.h"

namespace written {

namespace {

constexpr qint32 kLevelTestSet = 12;

}  // namespace

bool OpenWrittenPaper(state::GerneralModule& module, platform::WindowNavigator& windows, qint32 th,
                      AnswersButton answers)
{
    if (th < 1)
        return false;
    module.TopicID = th;
    auto* paper = dynamic_cast<choicefrm*>(windows.load(QStringLiteral("choicefrm")));
    // Covers both no window and a window of another type; TopicID already holds the new number by
    // then.
    if (!paper)
        return false;
    if (answers != AnswersButton::AsLoaded)
        paper->setAnswersButton(answers == AnswersButton::Enabled);
    windows.show(QStringLiteral("choicefrm"));
    windows.hide(QStringLiteral("FunctionForm"));
    return true;
}

bool StartMockWrittenTest(state::GerneralModule& module, platform::WindowNavigator& windows,
                          platform::RandomSource& random)
{
    return OpenWrittenPaper(module, windows, module.DrawRandomPaper(random), AnswersButton::AsLoaded);
}

bool StartLevelTest(state::GerneralModule& module, platform::WindowNavigator& windows)
{
    return OpenWrittenPaper(module, windows, kLevelTestSet, AnswersButton::Disabled);
}

}  // namespace written
