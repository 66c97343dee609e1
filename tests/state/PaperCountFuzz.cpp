// libFuzzer target: any bytes read as a paper-count file, and as the tier file
// (the on-machine paper-count file read for its tier sizes), must not crash,
// hang or grow without bound; a count field of digits survives being written
// and read again, and the tier lists match the sizes read.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   paper_count_fuzz -dict=tests/state/PaperCountFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "state/DataFiles.h"
#include "state/tongGuanMode.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

namespace datafiles = state::datafiles;

bool allDigits(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return !bytes.isEmpty();
}

// A program folder whose tier file the target rewrites for every input.
const QString& programDir()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        return dir.path();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto count = datafiles::checkPaperCountFile(input)) {
        if (count->isEmpty() || count->contains(datafiles::kCountSeparator))
            std::abort();
    }
    if (allDigits(input)) {
        const auto count = datafiles::checkPaperCountFile(datafiles::makePaperCountFile(input));
        if (!count || *count != input)
            std::abort();
    }

    QFile tierFile(programDir() + QStringLiteral("/Data/GenerCodeoper.dat"));
    if (!tierFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || tierFile.write(input) != input.size())
        std::abort();
    tierFile.close();
    if (const auto tiers = state::tongGuanMode::create(platform::AppPaths(programDir()))) {
        const auto lists = tiers->showQuest();
        if (lists.jichu.size() != tiers->getjichuCode() || lists.dabiao.size() != tiers->getdabiaoCode()
            || lists.youxiu.size() != tiers->getyouxiuCode()
            || tiers->getzongCode()
                   != tiers->getjichuCode() + tiers->getdabiaoCode() + tiers->getyouxiuCode())
            std::abort();
    }

    platform::readNumber(input);
    platform::readRoundedInt16(QString::fromLatin1(input));
    platform::readRoundedInt32(QString::fromLatin1(input));
    return 0;
}
