#pragma once

#include <QtGlobal>

namespace platform {
class RandomSource;
class WindowNavigator;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace written {

// What the opener does with the paper's answers button before showing it.
enum class AnswersButton { AsLoaded, Enabled, Disabled };

// Opens the written paper on set th: TopicID, the paper loaded, its answers
// button set, shown, and the main menu hidden. A set number below 1 opens
// nothing and leaves TopicID as it was; false then.
bool OpenWrittenPaper(state::GerneralModule& module, platform::WindowNavigator& windows, qint32 th,
                      AnswersButton answers);

// The written tab's mock written test (qdmncs): a regular paper drawn at
// random, the answers button as loaded. A draw that gives up opens nothing.
bool StartMockWrittenTest(state::GerneralModule& module, platform::WindowNavigator& windows,
                          platform::RandomSource& random);

// The written tab's level test (qdspcs): set 12 with the answers button disabled.
bool StartLevelTest(state::GerneralModule& module, platform::WindowNavigator& windows);

}  // namespace written
