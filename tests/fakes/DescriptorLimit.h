#pragma once

#include "fakes/ChildProcess.h"

#include <functional>
#include <sys/resource.h>

namespace fakes {

// Runs `run` in a child process that may hold no more than `limit` open
// descriptors; true when it returned true there. For code that must not need
// a descriptor per level of a tree.
inline bool passesWithDescriptorLimit(rlim_t limit, const std::function<bool()>& run)
{
    const auto outcome = inChildProcess([&] {
        const rlimit few{limit, limit};
        return QString::fromLatin1(::setrlimit(RLIMIT_NOFILE, &few) == 0 && run() ? "passed" : "failed");
    });
    return outcome == QStringLiteral("passed");
}

}  // namespace fakes
