// libFuzzer target: any bytes read as RTF must not crash, hang or grow without bound,
// and what was read must survive being written and read again.
// Inputs go up to 64 KiB unless -max_len says otherwise (the graded-paper
// target reads bodies up to that file's cap).
// Build: CC=clang CXX=clang++ cmake -DKAVRIN_FUZZ=ON ...; run:
//   rtf_reader_fuzz -dict=tests/platform/RtfReaderFuzz.dict -timeout=10 -max_total_time=60 CORPUS_DIR
#include "fakes/FuzzDefaults.h"
#include "platform/RichText.h"

#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fakes::defaultMaxLen(argc, argv, std::size_t{64} << 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!platform::isRtf(input))
        input.prepend("{\\rtf1");

    const QString text = platform::rtfToPlainText(input);
    QTextDocument doc;
    platform::readRtf(input, doc);
    QTextDocument fromString;
    platform::readRtf(QString::fromUtf8(input), fromString);

    QTextDocument again;
    platform::readRtf(platform::writeRtf(doc), again);
    if (again.toPlainText() != doc.toPlainText())
        std::abort();
    // The two readers agree on the text, up to how line ends are written.
    QString docText = doc.toRawText();
    docText.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    docText.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    if (docText != text)
        std::abort();
    return 0;
}
