// Starts a program under an X server and reports, in milliseconds from the
// start, when its first top-level window was mapped and when the first
// picture was drawn into a mapped one (X Damage), with the processor time
// the program had used by then (all its threads; steadier than the wall time
// on a busy machine) and its peak memory by then; then lets it run for the
// settle time, ends it with SIGTERM and reports its peak memory over the run
// (what /usr/bin/time -v reports as the maximum resident set size).
//
// Usage: first_picture [--settle MS] [--timeout MS] -- PROGRAM [ARG ...]
// Prints one line: map_ms=... picture_ms=... cpu_ms=... hwm_kb=... maxrss_kb=...
#include "PictureWatch.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using bench::Clock;

int usage()
{
    std::fprintf(stderr, "usage: first_picture [--settle MS] [--timeout MS] -- PROGRAM [ARG ...]\n");
    return 2;
}

// Processor time of every thread of pid so far, from the scheduler's account.
double cpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream f(dir + "/" + e->d_name + "/schedstat");
            double onCpu = 0;
            if (f >> onCpu)
                ns += onCpu;
        }
        closedir(d);
    }
    return ns / 1e6;
}

// The peak resident memory of pid so far, in KiB.
long peakKb(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (f >> word) {
        if (word == "VmHWM:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
    }
    return -1;
}

// Ends the child: SIGTERM, up to 3 s, then SIGKILL; its peak memory in KiB.
long endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    rusage usage{};
    int status = 0;
    for (int i = 0; i < 300; ++i) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return usage.ru_maxrss;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    int settleMs = 1000;
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return usage();
        if (a == "--settle")
            settleMs = std::atoi(argv[++i]);
        else if (a == "--timeout")
            timeoutMs = std::atoi(argv[++i]);
        else
            return usage();
    }
    if (i >= argc)
        return usage();

    bench::PictureWatch watch;
    if (!watch.ok())
        return 1;

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "first_picture: cannot start %s\n", argv[i]);
        _exit(127);
    }

    double pictureCpuMs = -1;
    long pictureHwmKb = -1;
    while (bench::msSince(t0) < timeoutMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_picture: the program ended before its first picture\n");
            return 1;
        }
        if (watch.poll(t0, 20)) {
            pictureCpuMs = cpuMs(pid);
            pictureHwmKb = peakKb(pid);
            break;
        }
    }
    const double mapMs = watch.mapMs;
    const double pictureMs = watch.pictureMs;
    if (pictureMs >= 0)
        usleep(useconds_t(settleMs) * 1000);
    const long maxRss = endChild(pid);
    if (pictureMs < 0) {
        std::fprintf(stderr, "first_picture: no picture within %d ms\n", timeoutMs);
        return 1;
    }
    std::printf("map_ms=%.1f picture_ms=%.1f cpu_ms=%.1f hwm_kb=%ld maxrss_kb=%ld\n", mapMs, pictureMs,
                pictureCpuMs, pictureHwmKb, maxRss);
    return 0;
}
