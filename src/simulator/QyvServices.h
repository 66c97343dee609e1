#pragma once

namespace platform {
class Launcher;
class ProcessTerminator;
class RandomSource;
class SkinPictures;
class WindowRegistry;
}  // namespace platform

namespace simulator {

class GerneralModule;

// What the windows of the on-machine test work with, chosen by the
// composition root. Windows of higher layers (the written test, the
// evaluation window) are named to the registry.
struct QyvServices {
    GerneralModule& gm;
    platform::SkinPictures& pictures;
    platform::WindowRegistry& windows;
    platform::Launcher& launcher;
    platform::RandomSource& random;
    platform::ProcessTerminator& processes;
};

}  // namespace simulator
