#pragma once

#include "platform/Reason.h"

#include <QString>

namespace platform {

// The Chinese text of a reason, as a window shows it.
QString reasonText(Reason reason);

// The text of the reason for an errno.
QString errnoText(int error, Access access);

// "what（reason）": a path or a step with the reason it failed.
QString withReason(const QString& what, Reason reason);

}  // namespace platform
