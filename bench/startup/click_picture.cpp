// Runs a command that makes a running program open a window (an xdotool
// click on a start button) and reports, in milliseconds from the command's
// start, when the first top-level window created after it was mapped and
// when the first picture was drawn into it (X Damage).
//
// Usage: click_picture [--timeout MS] -- COMMAND [ARG ...]
// Prints one line: map_ms=... picture_ms=...
#include "PictureWatch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: click_picture [--timeout MS] -- COMMAND [ARG ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--timeout" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (i >= argc)
        return usage();

    bench::PictureWatch watch;
    if (!watch.ok())
        return 1;

    const bench::Clock::time_point t0 = bench::Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "click_picture: cannot start %s\n", argv[i]);
        _exit(127);
    }
    bool commandDone = false;
    while (!watch.poll(t0, 20) && bench::msSince(t0) < timeoutMs) {
        int status = 0;
        if (!commandDone && waitpid(pid, &status, WNOHANG) == pid) {
            commandDone = true;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "click_picture: the command failed\n");
                return 1;
            }
        }
    }
    if (!commandDone)
        waitpid(pid, nullptr, 0);
    if (watch.pictureMs < 0) {
        std::fprintf(stderr, "click_picture: no new window drawn within %d ms\n", timeoutMs);
        return 1;
    }
    std::printf("map_ms=%.1f picture_ms=%.1f\n", watch.mapMs, watch.pictureMs);
    return 0;
}
