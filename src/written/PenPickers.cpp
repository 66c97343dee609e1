/*
 * Opens the written paper on the set a picker hands over, after refusals that each return before
 * the module is changed. Past them it clears KeepFilesMode, and it reports Opened once
 * OpenWrittenPaper has succeeded.
 */
#include "written/PenPickers.h"

#include "platform/Dialogs.h"
#include "platform/WindowNavigator.h"
#include "state/GerneralModule.h"
#include "written/PaperOpener.h"

#include <QWidget>

namespace written {

PickOutcome PickPenSet(state::GerneralModule& module, platform::WindowNavigator& windows, qint32 th,
                       bool pastPaper)
{
    const QString refused = QStringLiteral("拒绝");
    if (th <= 0) {
        module.dialogs().message(QStringLiteral("请选择，题目套号！"), refused, platform::MsgIcon::Critical);
        return PickOutcome::Refused;
    }
    if (module.SubjectCode == QStringLiteral("L") || module.SubjectCode == QStringLiteral("O")) {
        module.dialogs().message(QStringLiteral("一级科目的练习不属于本程序。"), refused,
                                 platform::MsgIcon::Information);
        return PickOutcome::Refused;
    }
    // A paper or another module open: the menu is hidden and a second paper
    // would be marked and filed against the wrong set.
    const QWidget* menu = windows.loaded(QStringLiteral("FunctionForm"));
    // A menu that is not loaded refuses nothing, while a loaded paper window refuses even when the
    // menu is visible.
    if ((menu && !menu->isVisible()) || windows.loaded(QStringLiteral("choicefrm"))) {
        module.dialogs().message(QStringLiteral("请先关闭正在使用的窗口！"), refused,
                                 platform::MsgIcon::Information);
        return PickOutcome::Refused;
    }
    module.KeepFilesMode = 0;
    if (pastPaper && module.OperMode != 0)
        return PickOutcome::Stayed;
    if (!OpenWrittenPaper(module, windows, th, AnswersButton::Enabled))
        return PickOutcome::Stayed;
    // Stored after the opening has succeeded, so a paper that fails to open leaves the stored
    // number as it was.
    module.SavePenTopicID(module.TopicID);
    return PickOutcome::Opened;
}

}  // namespace written
