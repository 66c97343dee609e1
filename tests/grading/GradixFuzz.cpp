// libFuzzer target: arbitrary key and candidate bytes through every entry point.
// Input: key bytes, a NUL NUL separator, then candidate bytes. The candidate is
// written under the names the key most likely uses; after each call nothing but
// those files and "Gradix.Log" may stand in the answer folder or beside it.
// Inputs go up to 1 MiB unless -max_len says otherwise, so that faults which
// grow with the key or the file (nested items, crowded matches) can be reached.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   gradix_fuzz -dict=tests/grading/GradixFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "grading/EntryPoints.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

struct Place {
    fs::path root;
    fs::path answer;
    std::string answerArgument;
    std::string key;
};

const Place& place()
{
    static const Place p = [] {
        std::string pattern = (fs::temp_directory_path() / "gradix-fuzz-XXXXXX").string();
        Place made;
        made.root = ::mkdtemp(pattern.data());
        made.answer = made.root / "answer";
        fs::create_directory(made.answer);
        fs::create_directory(made.answer / "sub");
        // Names a key may give that are no regular file: a FIFO nobody
        // writes to and a link to a device without end.
        ::mkfifo((made.answer / "p").c_str(), 0600);
        fs::create_symlink("/dev/zero", made.answer / "z");
        made.answerArgument = made.answer.string() + "\\";
        made.key = (made.root / "key.txt").string();
        return made;
    }();
    return p;
}

void write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void expectOnly(const fs::path& folder, const std::set<std::string>& allowed)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!allowed.count(entry.path().filename().string())) {
            std::fprintf(stderr, "unexpected file %s\n", entry.path().c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{1} << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(std::string_view("\0\0", 2));
    const std::string_view key = input.substr(0, split);
    const std::string_view candidate = split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

    const Place& p = place();
    write(p.key, key);
    for (const char* name : {"a.c", "A", "1", "sub/a.c"})
        write(p.answer / name, candidate);

    using Entry = int (*)(const char*, const char*) noexcept;
    for (const Entry entry : {VB_Gradix, C2_Gradix, C3_Gradix, PC_Gradix, CAA_Gradix, VF_Gradix, JAVA_Gradix}) {
        const int result = entry(p.answerArgument.c_str(), p.key.c_str());
        if (result != 0 && result != 1)
            std::abort();
        expectOnly(p.answer, {"a.c", "A", "1", "sub", "p", "z", "Gradix.Log"});
        expectOnly(p.root, {"answer", "key.txt"});
    }
    return 0;
}
