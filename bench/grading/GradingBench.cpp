// Grading calls against two yardsticks.
//
// Modes: a 1 MiB candidate file against a key of 100 items with 3 alternatives
// each. The first two alternatives never match; the third is found at a depth
// that grows with the item, so every search runs far. Each run also times
// glibc memmem looking for the same patterns, in the same order, in the text
// the mode compares against, and reports the ratio "x_memmem" (grading time
// over memmem time) beside it.
//
// Nested keys: "#B" lines, one check line and 200 alternatives that never
// match, then as many "#E" lines, at 256 KiB and 1 MiB of key; every item
// holds every alternative, so the time shows whether the key is walked once
// or once per item.
#include "grading/ByteText.h"
#include "grading/Func.h"
#include "grading/Grader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int items = 100;

struct Setup {
    fs::path root;
    std::string answer;
    std::string candidatePath;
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
        made.candidatePath = (made.root / "answer" / "a.c").string();
        write(made.candidatePath, file);
        write(made.root / "answer" / "n.c", "int main()\r\n{\r\n    return 0;\r\n}\r\n");
        return made;
    }();
    return s;
}

std::size_t depthOf(int item)
{
    return setup().lines.size() * static_cast<std::size_t>(item + 1) / (items + 1);
}

// One item: its check line and its alternatives (in line mode its FW texts),
// each alternative as its lines.
struct Item {
    std::string check;
    std::vector<std::vector<std::string>> alternatives;
    bool fwLines = false;
};

std::string keyText(const std::vector<Item>& all)
{
    std::string key;
    for (const Item& item : all) {
        key += "#B\r\n" + item.check + "\r\n";
        for (const auto& alternative : item.alternatives) {
            if (item.fwLines) {
                key += "FW " + alternative.front() + "\r\n";
                continue;
            }
            key += "#CDB\r\n";
            for (const auto& line : alternative)
                key += line + "\r\n";
            key += "#CDE\r\n";
        }
        key += "#E\r\n";
    }
    return key;
}

Item snippetItem(int i)
{
    const auto& lines = setup().lines;
    const std::size_t at = depthOf(i);
    return {"CK|a.c|2|wrong",
            {{"int missing_" + std::to_string(i) + " = 0;"},
             {"total_" + std::to_string(i) + " = total_0 - 1;"},
             {lines[at], lines[at + 1], lines[at + 2]}}};
}

Item lineModeItem(int i)
{
    const std::size_t at = depthOf(i);
    return {"CK|a.c|2|wrong|" + std::to_string(at),
            {{"missing_" + std::to_string(i)}, {"total_0 = 0;"}, {setup().lines[at]}},
            true};
}

// The first alternative's line count differs from the file's, which ends the search.
Item c3Item(int i)
{
    return {"CK|a.c|2|wrong", {{"sum=" + std::to_string(i)}, {"1", "2"}, {"3"}}};
}

// The second alternative starts with a tab, which needs the search around the trimmed core.
Item vbItem(int i)
{
    const auto& lines = setup().lines;
    const std::size_t at = depthOf(i);
    return {"CK|a.c|2|wrong",
            {{"DIM MISSING_" + std::to_string(i) + " AS INTEGER"},
             {"\tTOTAL_" + std::to_string(i) + " = TOTAL_0 - 1"},
             {lines[at], lines[at + 1]}}};
}

// What memmem is given: the text a mode compares against and, per item, the
// patterns the mode tries, in order, in the form it compares them.
struct Yardstick {
    std::string text;
    std::vector<std::vector<std::string>> patterns;
};

enum class Mode { C2Snippet, C2LineMode, C3, Vb, Vf };

std::string joined(const std::vector<std::string>& lines, const char* separator = "")
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? separator : "") + lines[i];
    return out;
}

Yardstick yardstick(Mode mode, const std::vector<Item>& all)
{
    grading::Candidate candidate(setup().candidatePath);
    Yardstick y;
    switch (mode) {
    case Mode::C2Snippet: y.text = candidate.snippetText(); break;
    case Mode::Vb: y.text = candidate.vbText(); break;
    case Mode::Vf: y.text = candidate.vfText(); break;
    case Mode::C2LineMode:
    case Mode::C3: y.text = candidate.bytes(); break;
    }
    for (const Item& item : all) {
        std::vector<std::string> patterns;
        for (const auto& alternative : item.alternatives) {
            std::string pattern;
            switch (mode) {
            case Mode::C2Snippet:
                for (const auto& line : alternative)
                    pattern += grading::trimmed(grading::StripSpaces(line));
                break;
            case Mode::Vb:
                pattern = grading::StripSpaces(joined(alternative));
                grading::upperCaseInPlace(pattern);
                break;
            case Mode::Vf:
                for (const char c : joined(alternative)) {
                    if (c != '\0' && c != ' ' && c != '\r' && c != '\n')
                        pattern.push_back(c);
                }
                grading::upperCaseInPlace(pattern);
                break;
            case Mode::C2LineMode: pattern = alternative.front(); break;
            case Mode::C3: pattern = joined(alternative, "\r\n"); break;
            }
            patterns.push_back(std::move(pattern));
            // The C3 search ends at the first alternative of another line count.
            if (mode == Mode::C3)
                break;
        }
        y.patterns.push_back(std::move(patterns));
    }
    return y;
}

// Every item's patterns until the first one found, as the graders stop.
int memmemPass(const Yardstick& y)
{
    int found = 0;
    for (const auto& patterns : y.patterns) {
        for (const auto& pattern : patterns) {
            if (::memmem(y.text.data(), y.text.size(), pattern.data(), pattern.size()) != nullptr) {
                ++found;
                break;
            }
        }
    }
    return found;
}

std::string writeKey(const std::string& name, const std::string& key)
{
    const fs::path path = setup().root / (name + ".txt");
    write(path, key);
    return path.string();
}

int passedItems(const std::string& answer)
{
    std::ifstream log(answer + "Gradix.Log", std::ios::binary);
    int passed = 0;
    for (std::string line; std::getline(log, line);)
        passed += line == "2\r" ? 1 : 0;
    return passed;
}

void runMode(benchmark::State& state, grading::Grader grader, Mode mode, Item (*makeItem)(int))
{
    std::vector<Item> all;
    for (int i = 0; i < items; ++i)
        all.push_back(makeItem(i));
    const std::string key = writeKey("mode" + std::to_string(static_cast<int>(mode)), keyText(all));
    const std::string& answer = setup().answer;

    const auto gradingStart = Clock::now();
    for (auto _ : state) {
        if (grading::gradeAnswerFolder(grader, answer.c_str(), key.c_str()) != 1) {
            state.SkipWithError("grading failed");
            return;
        }
    }
    const double gradingSeconds =
        std::chrono::duration<double>(Clock::now() - gradingStart).count() / static_cast<double>(state.iterations());

    const Yardstick y = yardstick(mode, all);
    int found = 0;
    const auto memmemStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        found = memmemPass(y);
        benchmark::DoNotOptimize(found);
    }
    const double memmemSeconds =
        std::chrono::duration<double>(Clock::now() - memmemStart).count() / static_cast<double>(state.iterations());

    // Items passed in the last log, so a broken key shows in the figures.
    state.counters["passed"] = passedItems(answer);
    state.counters["memmem_found"] = found;
    state.counters["memmem_ms"] = memmemSeconds * 1e3;
    state.counters["x_memmem"] = gradingSeconds / memmemSeconds;
}

void BM_C2Snippet(benchmark::State& state)
{
    runMode(state, grading::Grader::C2, Mode::C2Snippet, snippetItem);
}

void BM_C2LineMode(benchmark::State& state)
{
    runMode(state, grading::Grader::C2, Mode::C2LineMode, lineModeItem);
}

void BM_C3(benchmark::State& state)
{
    runMode(state, grading::Grader::C3, Mode::C3, c3Item);
}

void BM_VB(benchmark::State& state)
{
    runMode(state, grading::Grader::Vb, Mode::Vb, vbItem);
}

void BM_VF(benchmark::State& state)
{
    runMode(state, grading::Grader::Vf, Mode::Vf, snippetItem);
}

std::string nestedKey(std::size_t bytes, std::size_t& nesting)
{
    std::string middle = "CK|n.c|2|wrong\r\n";
    for (int i = 0; i < 200; ++i)
        middle += "#CDB\r\nint missing_" + std::to_string(i) + " = 0;\r\n#CDE\r\n";
    nesting = (bytes - middle.size()) / 8;
    std::string key;
    key.reserve(bytes);
    for (std::size_t i = 0; i < nesting; ++i)
        key += "#B\r\n";
    key += middle;
    for (std::size_t i = 0; i < nesting; ++i)
        key += "#E\r\n";
    return key;
}

void BM_NestedKey(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::size_t nesting = 0;
    const std::string key = writeKey("nested" + std::to_string(bytes), nestedKey(bytes, nesting));
    const std::string& answer = setup().answer;
    for (auto _ : state) {
        if (grading::gradeAnswerFolder(grading::Grader::C2, answer.c_str(), key.c_str()) != 1) {
            state.SkipWithError("grading failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(key)));
    state.counters["items"] = static_cast<double>(nesting);
}

}  // namespace

BENCHMARK(BM_C2Snippet)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_C2LineMode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_C3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VB)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_VF)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NestedKey)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(setup().root, ignored);
    return 0;
}
