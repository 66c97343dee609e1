// One grading call: a 1 MiB candidate file against a key of 100 items with 3
// alternatives each. The first two alternatives never match; the third is
// found at a depth that grows with the item, so every search runs far.
#include "grading/Grader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int items = 100;

struct Setup {
    fs::path root;
    std::string answer;
    std::vector<std::string> lines;  // the candidate's lines
};

void write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const Setup& setup()
{
    static const Setup s = [] {
        Setup made;
        std::string pattern = (fs::temp_directory_path() / "gradix-bench-XXXXXX").string();
        made.root = ::mkdtemp(pattern.data());
        fs::create_directory(made.root / "answer");
        made.answer = (made.root / "answer").string() + "/";
        std::string file;
        for (int i = 0; file.size() < (1u << 20); ++i) {
            std::string line = "    total_" + std::to_string(i) + " = total_" + std::to_string(i) + " + value[" +
                               std::to_string(i % 97) + "] * " + std::to_string(i % 13) + ";";
            file += line + "\r\n";
            made.lines.push_back(std::move(line));
        }
        write(made.root / "answer" / "a.c", file);
        return made;
    }();
    return s;
}

std::size_t depthOf(int item)
{
    return setup().lines.size() * static_cast<std::size_t>(item + 1) / (items + 1);
}

std::string writeKey(const std::string& name, std::string (*makeItem)(int))
{
    std::string key;
    for (int i = 0; i < items; ++i)
        key += makeItem(i);
    const fs::path path = setup().root / (name + ".txt");
    write(path, key);
    return path.string();
}

std::string snippetItem(int i)
{
    const auto& lines = setup().lines;
    const std::size_t at = depthOf(i);
    return "#B\r\nCK|a.c|2|wrong\r\n"
           "#CDB\r\nint missing_" + std::to_string(i) + " = 0;\r\n#CDE\r\n"
           "#CDB\r\ntotal_" + std::to_string(i) + " = total_0 - 1;\r\n#CDE\r\n"
           "#CDB\r\n" + lines[at] + "\r\n" + lines[at + 1] + "\r\n" + lines[at + 2] + "\r\n#CDE\r\n#E\r\n";
}

std::string lineModeItem(int i)
{
    const std::size_t at = depthOf(i);
    return "#B\r\nCK|a.c|2|wrong|" + std::to_string(at) + "\r\nFW missing_" + std::to_string(i) +
           "\r\nFW total_0 = 0;\r\nFW " + setup().lines[at] + "\r\n#E\r\n";
}

// The first alternative's line count differs from the file's, which ends the search.
std::string c3Item(int i)
{
    return "#B\r\nCK|a.c|2|wrong\r\n#CDB\r\nsum=" + std::to_string(i) + "\r\n#CDE\r\n#CDB\r\n1\r\n2\r\n#CDE\r\n"
           "#CDB\r\n3\r\n#CDE\r\n#E\r\n";
}

// The second alternative starts with a tab, which needs the search around the trimmed core.
std::string vbItem(int i)
{
    const auto& lines = setup().lines;
    const std::size_t at = depthOf(i);
    return "#B\r\nCK|a.c|2|wrong\r\n"
           "#CDB\r\nDIM MISSING_" + std::to_string(i) + " AS INTEGER\r\n#CDE\r\n"
           "#CDB\r\n\tTOTAL_" + std::to_string(i) + " = TOTAL_0 - 1\r\n#CDE\r\n"
           "#CDB\r\n" + lines[at] + "\r\n" + lines[at + 1] + "\r\n#CDE\r\n#E\r\n";
}

void runGrading(benchmark::State& state, grading::Grader grader, const std::string& key)
{
    const std::string& answer = setup().answer;
    for (auto _ : state) {
        if (grading::gradeAnswerFolder(grader, answer.c_str(), key.c_str()) != 1) {
            state.SkipWithError("grading failed");
            return;
        }
    }
    // Items passed in the last log, so a broken key shows in the figures.
    std::ifstream log(answer + "Gradix.Log", std::ios::binary);
    int passed = 0;
    for (std::string line; std::getline(log, line);)
        passed += line == "2\r" ? 1 : 0;
    state.counters["passed"] = passed;
}

void BM_C2Snippet(benchmark::State& state)
{
    static const std::string key = writeKey("snippet", snippetItem);
    runGrading(state, grading::Grader::C2, key);
}

void BM_C2LineMode(benchmark::State& state)
{
    static const std::string key = writeKey("line", lineModeItem);
    runGrading(state, grading::Grader::C2, key);
}

void BM_C3(benchmark::State& state)
{
    static const std::string key = writeKey("c3", c3Item);
    runGrading(state, grading::Grader::C3, key);
}

void BM_VB(benchmark::State& state)
{
    static const std::string key = writeKey("vb", vbItem);
    runGrading(state, grading::Grader::Vb, key);
}

void BM_VF(benchmark::State& state)
{
    static const std::string key = writeKey("vf", snippetItem);
    runGrading(state, grading::Grader::Vf, key);
}

}  // namespace

BENCHMARK(BM_C2Snippet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_C2LineMode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_C3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VB)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VF)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(setup().root, ignored);
    return 0;
}
