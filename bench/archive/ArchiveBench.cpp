// A set archive extracted into a fresh candidate folder, its entries lying
// 500, 1,000 and 2,000 folders deep: one entry, and 15 entries each in a
// chain of folders of its own. Folder names are one letter, so the deepest
// paths stay below PATH_MAX. The entries are AES-256 encrypted, as set
// archives are. A run's time is the extraction alone; the tree is removed
// between runs.
//
// And the decision of one entry's name without the UTF-8 flag, which runs
// for every entry: ASCII, code page 936 that is no UTF-8, code page 936 that
// is UTF-8 too, UTF-8 in Chinese.
#include "archive/ArchiveWriter.h"
#include "archive/CompressModule.h"
#include "archive/ZipReader.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "platform/FolderGuard.h"
#include "platform/FolderWalk.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const QString kPassword = QStringLiteral("KORBUMPETHAS");

// entries chains of `depth` folders, each holding one small source file.
QString makeArchive(const QTemporaryDir& dir, int depth, int entries)
{
    std::vector<archive::ArchiveEntry> list;
    for (int e = 0; e < entries; ++e) {
        QString name(1, QChar(u'a' + e));
        for (int level = 1; level < depth; ++level)
            name += QStringLiteral("/d");
        name += QStringLiteral("/prog%1.c").arg(e);
        list.push_back({name, QByteArray("int main(void) { return 0; }\r\n")});
    }
    const QString path = dir.filePath(QStringLiteral("T001Question.KZP"));
    if (!archive::writeArchive(path, list, kPassword).ok)
        throw std::runtime_error("archive not written");
    return path;
}

void BM_ExtractDeep(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const int entries = int(state.range(1));
    const QTemporaryDir dir;
    const QString archivePath = makeArchive(dir, depth, entries);
    const QString dest = dir.filePath(QStringLiteral("HOLVA/00000000/"));
    const platform::FolderWalk walk;
    archive::ZipArchiveBackend backend;
    fakes::FakeDialogs dialogs;
    archive::CompressModule module({backend, dialogs, kPassword, {}, nullptr});
    for (auto _ : state) {
        state.PauseTiming();
        if (!walk.removeTree(platform::localPath(dest)).ok())
            throw std::runtime_error("tree not removed");
        state.ResumeTiming();
        if (fakes::endsProgram([&] { module.ExtractArchive(dest, archivePath); }))
            state.SkipWithError("extraction failed");
    }
    walk.removeTree(platform::localPath(dest));
}

void BM_EntryName(benchmark::State& state)
{
    static const std::string names[] = {
        "T001Que/prog1.c",
        "T001Que/\xbf\xbc\xc9\xfa\xcb\xb5\xc3\xf7.txt",  // 考生说明.txt
        "T001Que/\xd1\xa7\xcf\xb0.txt",                  // 学习.txt
        "T001Que/\xe8\x80\x83\xe7\x94\x9f\xe8\xaf\xb4\xe6\x98\x8e.txt",  // 考生说明.txt in UTF-8
    };
    zipreader::DirectoryRecord record;
    record.name = names[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(zipreader::entryName(record, zipreader::NameEncoding::ByHost));
}

}  // namespace

BENCHMARK(BM_EntryName)->ArgName("name")->DenseRange(0, 3);

BENCHMARK(BM_ExtractDeep)
    ->ArgNames({"depth", "entries"})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({500, 15})
    ->Args({1000, 15})
    ->Args({2000, 15})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
