#pragma once

namespace platform {
class WindowRegistry;
}

namespace simulator {

struct WrittenServices;

// Names QyvPenForm, QyvChFrm, QyvCmFrm and QyvScFrm to the registry, so that
// the paper chooser and the timer bar reach them.
void registerWrittenWindows(platform::WindowRegistry& registry, const WrittenServices& services);

}  // namespace simulator
