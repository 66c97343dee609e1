// libFuzzer target: arbitrary scripts and candidate files through every grader.
// Input: script bytes, a NUL NUL separator, then candidate bytes. The candidate
// is written under the names the dictionary's headers use; the folder also
// holds a subfolder and a FIFO named like candidate files. After each call
// nothing but those and "gradix.log" may stand in the folder or beside it, and
// the log holds whole CR LF lines exactly when GradeLogWritten says so.
// Inputs go up to 1 MiB unless -max_len says otherwise, as for the grading
// library's target: faults that grow with the script or the file are reached.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   graders_fuzz -dict=tests/simulator/graders/GradersFuzz.dict -timeout=10 -max_total_time=600 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "platform/CodePage936.h"
#include "simulator/graders/Graders.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

struct Place {
    fs::path root;
    fs::path answer;
    std::string answerArgument;
    std::string script;
};

const Place& place()
{
    static const Place p = [] {
        std::string pattern = (fs::temp_directory_path() / "graders-fuzz-XXXXXX").string();
        Place made;
        made.root = ::mkdtemp(pattern.data());
        made.answer = made.root / "answer";
        fs::create_directory(made.answer);
        fs::create_directory(made.answer / "sub.c");
        ::mkfifo((made.answer / "fifo.c").c_str(), 0600);
        made.answerArgument = made.answer.string() + "\\";
        made.script = (made.root / "Record1.txt").string();
        return made;
    }();
    return p;
}

void write(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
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
    if (platform::cp936::fromCharacters(platform::cp936::toCharacters(input)) != input)
        fail("code page 936 round trip changed the bytes");
    const std::size_t split = input.find(std::string_view("\0\0", 2));
    const std::string_view script = input.substr(0, split);
    const std::string_view candidate =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

    const Place& p = place();
    write(p.script, script);
    for (const char* name : {"a.c", "A", "1"})
        write(p.answer / name, candidate);

    simulator::GraderState state;
    for (const char* code : {"CC", "CA", "VB", "VF", "WL", "SJ", "XX"}) {
        const simulator::GradeResult result =
            simulator::GradeQuestion(code, p.answerArgument, p.script, state);
        if (result.failure != simulator::GradeFailure::None
            && result.failure != simulator::GradeFailure::BadScript)
            fail("grader failed on a readable folder and script");
        if (state.GradeLogWritten != 0 && state.GradeLogWritten != -1)
            fail("GradeLogWritten is neither 0 nor -1");
        const auto log = simulator::ReadScoreLog(p.answerArgument);
        if (state.GradeLogWritten == 0 ? log.has_value()
                                       : (!log || log->size() < 3 || !log->ends_with("\r\n")))
            fail("the log does not match GradeLogWritten");
        expectOnly(p.answer, {"a.c", "A", "1", "sub.c", "fifo.c", "gradix.log"});
        expectOnly(p.root, {"answer", "Record1.txt"});
    }
    return 0;
}
