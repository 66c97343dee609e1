#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace fakes {

// For a target's LLVMFuzzerInitialize: libFuzzer caps inputs at 4096 bytes
// unless told otherwise, too small for faults that grow with the input. This
// adds "-max_len=<bytes>" to the command line when it names no cap of its own.
inline void defaultMaxLen(int* argc, char*** argv, std::size_t bytes)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    }
    static std::string flag;
    static std::vector<char*> args;
    flag = "-max_len=" + std::to_string(bytes);
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argv = args.data();
    ++*argc;
}

}  // namespace fakes
