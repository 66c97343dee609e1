#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace fakes {

// For a target's LLVMFuzzerInitialize. libFuzzer caps inputs at 4096 bytes
// unless told otherwise, and lets them grow towards the cap only slowly, too
// small and too late for faults that grow with the input. This adds
// "-max_len=<bytes>" and "-len_control=0" (inputs of any length up to the cap
// from the start) to the command line, each unless it is given there.
inline void defaultMaxLen(int* argc, char*** argv, std::size_t bytes)
{
    const auto given = [&](const char* flag) {
        for (int i = 1; i < *argc; ++i) {
            if (std::strncmp((*argv)[i], flag, std::strlen(flag)) == 0)
                return true;
        }
        return false;
    };
    static std::string maxLen;
    static std::string lenControl = "-len_control=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    if (!given("-max_len=")) {
        maxLen = "-max_len=" + std::to_string(bytes);
        args.push_back(maxLen.data());
    }
    if (!given("-len_control="))
        args.push_back(lenControl.data());
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
}

}  // namespace fakes
