/*
 * Ties four window names to factories that build the written-practice forms. Each factory captures
 * the services by value, so it holds no reference to the caller's object; a new form needs its own
 * name and factory here.
 */
#include "simulator/written/WrittenWindows.h"

#include "platform/WindowRegistry.h"
#include "simulator/written/QyvChFrm.h"
#include "simulator/written/QyvCmFrm.h"
#include "simulator/written/QyvPenForm.h"
#include "simulator/written/QyvScFrm.h"

namespace simulator {

void registerWrittenWindows(platform::WindowRegistry& registry, const WrittenServices& services)
{
    registry.registerWindow(QStringLiteral("QyvPenForm"), [services] { return new QyvPenForm(services); });
    registry.registerWindow(QStringLiteral("QyvChFrm"), [services] { return new QyvChFrm(services); });
    registry.registerWindow(QStringLiteral("QyvCmFrm"), [services] { return new QyvCmFrm(services); });
    registry.registerWindow(QStringLiteral("QyvScFrm"), [services] { return new QyvScFrm(services); });
}

}  // namespace simulator
