// One grader call with 100 search-mode checks over a 1 MiB candidate file,
// against memmem of the same patterns over the same bytes. Each check's
// pattern is a line of the file at a depth that grows with the check, so the
// searches run far; the file holds Chinese comments, so it is decoded for real.
#include "simulator/graders/Graders.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int checks = 100;
// "合计" in code page 936.
const std::string comment = "/*\xBA\xCF\xBC\xC6*/";

struct Setup {
    fs::path root;
    std::string folder;
    std::string file;                // the candidate file's bytes
    std::vector<std::string> lines;  // its lines, without blanks
    std::string worstFile;           // one letter over and over
};

void write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const Setup& setup()
{
    static const Setup s = [] {
        Setup made;
        std::string pattern = (fs::temp_directory_path() / "graders-bench-XXXXXX").string();
        made.root = ::mkdtemp(pattern.data());
        fs::create_directory(made.root / "answer");
        fs::create_directory(made.root / "worst");
        made.folder = (made.root / "answer").string() + "\\";
        for (int i = 0; made.file.size() < (1u << 20); ++i) {
            std::string line = "total_" + std::to_string(i) + "=total_" + std::to_string(i) + "+value["
                               + std::to_string(i % 97) + "]*" + std::to_string(i % 13) + ";" + comment;
            made.file += line + "\r\n";
            made.lines.push_back(std::move(line));
        }
        write(made.root / "answer" / "a.c", made.file);
        made.worstFile.assign(1u << 20, 'a');
        write(made.root / "worst" / "a.c", made.worstFile);
        return made;
    }();
    return s;
}

std::vector<std::string> depthPatterns()
{
    std::vector<std::string> patterns;
    const auto& lines = setup().lines;
    for (int i = 0; i < checks; ++i)
        patterns.push_back(lines[lines.size() * static_cast<std::size_t>(i + 1) / (checks + 1)]);
    return patterns;
}

// Long runs of the letter with another letter at the end: the searcher's worst case.
std::vector<std::string> worstPatterns()
{
    std::vector<std::string> patterns;
    for (int i = 0; i < checks; ++i)
        patterns.push_back(std::string(static_cast<std::size_t>(100 + i * 3), 'a') + "b");
    return patterns;
}

std::string writeScript(const std::string& name, const std::vector<std::string>& patterns)
{
    std::string script;
    for (const auto& pattern : patterns)
        script += "Symbol|a.c|1|miss\r\n#FAS\r\n" + pattern + "\r\n#FAC\r\n#C\r\n";
    const fs::path path = setup().root / (name + ".txt");
    write(path, script);
    return path.string();
}

void runGrader(benchmark::State& state, const char* code, const std::string& folder,
               const std::vector<std::string>& patterns, const std::string& name)
{
    const std::string script = writeScript(name, patterns);
    simulator::GraderState graderState;
    for (auto _ : state) {
        if (!simulator::GradeQuestion(code, folder, script, graderState).ok()) {
            state.SkipWithError("grading failed");
            return;
        }
    }
    // Checks passed in the last log, so a broken script shows in the figures.
    const std::string log = simulator::ReadScoreLog(folder).value_or("");
    int passed = 0;
    for (std::size_t at = log.find("1\r\n"); at != std::string::npos; at = log.find("1\r\n", at + 3))
        ++passed;
    state.counters["passed"] = passed;
}

void runMemmem(benchmark::State& state, const std::string& bytes, const std::vector<std::string>& patterns)
{
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& pattern : patterns) {
            const void* at = ::memmem(bytes.data(), bytes.size(), pattern.data(), pattern.size());
            benchmark::DoNotOptimize(at);
            found += at != nullptr ? 1 : 0;
        }
    }
    state.counters["passed"] = found;
}

void BM_GradeCC(benchmark::State& state)
{
    runGrader(state, "CC", setup().folder, depthPatterns(), "cc");
}

void BM_GradeVB(benchmark::State& state)
{
    runGrader(state, "VB", setup().folder, depthPatterns(), "vb");
}

void BM_Memmem(benchmark::State& state)
{
    runMemmem(state, setup().file, depthPatterns());
}

void BM_GradeCCWorstCase(benchmark::State& state)
{
    runGrader(state, "CC", (setup().root / "worst").string() + "\\", worstPatterns(), "worst");
}

void BM_MemmemWorstCase(benchmark::State& state)
{
    runMemmem(state, setup().worstFile, worstPatterns());
}

}  // namespace

BENCHMARK(BM_GradeCC)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_GradeVB)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Memmem)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_GradeCCWorstCase)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemmemWorstCase)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(setup().root, ignored);
    return 0;
}
