#pragma once

#include <QtGlobal>

namespace platform {
class WindowNavigator;
}
namespace state {
class GerneralModule;
}

namespace written {

enum class PickOutcome { Refused, Stayed, Opened };

// The OK of the set pickers on set th. A set below 1, a level-one subject
// ("L", "O") and a hidden main menu (another module is open) are refused
// and change nothing. The past-paper picker under the on-machine tab only
// sets KeepFilesMode. Otherwise KeepFilesMode 0, the paper opened on th with
// its answers button usable, and PenTopicID stored.
PickOutcome PickPenSet(state::GerneralModule& module, platform::WindowNavigator& windows, qint32 th,
                       bool pastPaper);

}  // namespace written
