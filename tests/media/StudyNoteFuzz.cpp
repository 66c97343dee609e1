// libFuzzer target: any text read as a stored study note must not crash, hang
// or grow without bound, and a note that was read, written again and read
// once more gives the same pieces.
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   study_note_fuzz -dict=tests/media/StudyNoteFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "media/StudyNote.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Notes are stored as UTF-8 text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto parts = media::parseStudyNote(text)) {
        const auto again =
            media::parseStudyNote(media::composeStudyNote(parts->name, parts->timeText, parts->body));
        if (!again || again->name != parts->name || again->timeText != parts->timeText
            || again->body != parts->body)
            std::abort();
    }
    media::holdsStudyNote(text);
    if (const auto key = media::splitNoteKey(text)) {
        if (!text.startsWith(key->first))
            std::abort();
    }
    return 0;
}
