// libFuzzer target: any bytes read as RTF must not crash, hang or grow without bound,
// and what was read must survive being written and read again.
#include "platform/RichText.h"

#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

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
