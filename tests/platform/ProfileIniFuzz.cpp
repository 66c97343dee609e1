// libFuzzer target: any bytes read as a profile file (sys.ini, the registry
// stand-in) must not crash, hang or grow without bound; every section and key
// it lists can be looked up, and no value comes back longer than its buffer.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   profile_ini_fuzz -dict=tests/platform/ProfileIniFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "platform/ProfileIni.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::ProfileIni ini = platform::ProfileIni::fromBytes(input);
    // A few dozen lookups reach every path; a file of thousands of keys
    // would otherwise cost their square.
    int lookups = 0;
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            if (++lookups > 64)
                return 0;
            if (!ini.rawValue(section, key))
                std::abort();
            for (const int cap : {0, 1, 2, 254}) {
                const auto raw = ini.rawValue(section, key, cap);
                if (!raw || raw->size() > cap)
                    std::abort();
                ini.value(section, key, QStringLiteral("fallback"), cap + 1);
            }
        }
    }
    return 0;
}
