#pragma once

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fakes {

// Runs `run` in a child process that may hold no more than `limit` open
// descriptors; true when it returned true there. For code that must not need
// a descriptor per level of a tree.
inline bool passesWithDescriptorLimit(rlim_t limit, const std::function<bool()>& run)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit few{limit, limit};
        ::_exit(::setrlimit(RLIMIT_NOFILE, &few) == 0 && run() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

}  // namespace fakes
