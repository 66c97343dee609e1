// libFuzzer target: any bytes opened as a set archive must not crash or hang
// the extraction, and whatever it writes stays inside the destination folder.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run, seeded with
// the fixtures made by common tools:
//   mkdir CORPUS_DIR && cp tests/archive/fixtures/*.zip CORPUS_DIR
//   zip_archive_fuzz -dict=tests/archive/ZipArchiveFuzz.dict -timeout=10 -max_total_time=600 CORPUS_DIR
#include "archive/CompressModule.h"
#include "archive/ZipArchiveBackend.h"
#include "fakes/EndProgramGuard.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FuzzDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir scratch;
    const QString archivePath = scratch.filePath(QStringLiteral("T007Question.KZP"));
    {
        QFile file(archivePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    const QString root = scratch.filePath(QStringLiteral("root"));
    QDir(root).removeRecursively();

    archive::ZipArchiveBackend backend;
    fakes::FakeDialogs dialogs;
    archive::CompressModule module({backend, dialogs, QStringLiteral("KORBUMPETHAS"), {}, nullptr});
    fakes::endsProgram([&] { module.ExtractArchive(root + QStringLiteral("/cand/"), archivePath); });

    const QStringList made =
        QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!made.isEmpty() && made != QStringList{QStringLiteral("cand")})
        std::abort();
    return 0;
}
