#pragma once

namespace archive {
class CompressModule;
}
namespace media {
class MoviePlayerFactory;
}
namespace onmachine {
class GradingEntryPoints;
class TestModule;
}  // namespace onmachine
namespace platform {
class AppPaths;
class Clock;
class Dialogs;
class Launcher;
class RandomSource;
class SkinPictures;
class WindowNavigator;
class WindowRegistry;
}  // namespace platform
namespace state {
class GerneralModule;
}

namespace apps {

// The services Tarvo's windows are made with, chosen by the composition root.
struct TarvoServices {
    state::GerneralModule& gm;
    const platform::AppPaths& paths;
    platform::Dialogs& dialogs;
    platform::Launcher& launcher;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& registry;
    platform::WindowNavigator& navigator;
    const platform::Clock& clock;
    platform::RandomSource& random;
    onmachine::TestModule& testModule;
    archive::CompressModule& compress;
    onmachine::GradingEntryPoints& gradingLibraries;
    media::MoviePlayerFactory& moviePlayers;
};

// Registers every module window by its name; the main menu is registered by
// the caller, which owns it.
void registerTarvoWindows(const TarvoServices& s);

}  // namespace apps
