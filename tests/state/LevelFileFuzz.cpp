// libFuzzer target: any bytes read as the level file must not crash or hang,
// and a file that reads is one the installation could write with its parts.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   level_file_fuzz -dict=tests/state/LevelFileFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "state/DataFiles.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace datafiles = state::datafiles;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto level = datafiles::parseLevelFile(input);
    if (!level)
        return 0;
    if (level->subjectCode.size() != 1)
        std::abort();
    const QByteArray again =
        datafiles::makeLevelFile(input.at(3), input.mid(7, 6), input.mid(18, 10), input.mid(13, 2));
    const auto reread = datafiles::parseLevelFile(again);
    if (again != input || !reread || reread->ticketNumber != level->ticketNumber)
        std::abort();
    return 0;
}
