#pragma once

namespace archive {
class ArchiveBackend;
}
namespace platform {
class FolderWalk;
class Launcher;
class ProcessTerminator;
class RandomSource;
class RegistryStandIn;
class SkinPictures;
class WindowNavigator;
class WindowRegistry;
}  // namespace platform
namespace simulator {
class GerneralModule;
}

namespace apps {

// The services Quillex's windows are made with, chosen by the composition root.
struct QuillexServices {
    simulator::GerneralModule& gm;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
    platform::WindowNavigator& navigator;
    platform::Launcher& launcher;
    platform::RandomSource& random;
    platform::ProcessTerminator& processes;
    archive::ArchiveBackend& archives;
    // Emptying and unpacking change nothing outside HOLVA and the program's Temp.
    const platform::FolderWalk& walk;
    const platform::RegistryStandIn& registry;
};

// Registers every window of the program by its name; the start form QyvMain
// is registered by the caller, which owns it. The services must outlive the
// registry's use.
void registerQuillexWindows(const QuillexServices& s);

}  // namespace apps
