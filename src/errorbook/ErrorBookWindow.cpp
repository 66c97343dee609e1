/*
 * Common ground of the error book's windows: it makes a fresh store from the module's connection
 * on each call, and puts a store's failure text into one warning box.
 */
#include "errorbook/ErrorBookWindow.h"

#include "platform/Dialogs.h"
#include "state/ErrorBookStore.h"
#include "state/GerneralModule.h"

namespace errorbook {

std::optional<state::ErrorBookStore> errorBookStore(const state::GerneralModule& module)
{
    if (!module.DbConnection)
        return std::nullopt;
    return state::ErrorBookStore(*module.DbConnection);
}

void reportStoreError(const state::GerneralModule& module, const QString& message)
{
    module.dialogs().message(QStringLiteral("读取错题库失败：") + message, QStringLiteral("Kavrin_错题库"),
                             platform::MsgIcon::Exclamation);
}

}  // namespace errorbook
