#include "platform/Cp936.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform::cp936 {

// Code page 936 keeps the 128 ASCII codes as they are; text made of them alone
// needs no converter, whose table is large to load (the start-up reads only
// ASCII through here).
namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(const QByteArray& bytes)
{
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

QByteArray encode(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder("GBK");
    QByteArray out = encoder.encode(text);
    return out;
}

// The converter keeps a lead byte at the very end for more input that never
// comes, and drops it. A line feed, which is no trail byte, ends it as
// invalid (U+FFFD) and is taken off again.
//
// Long runs of ASCII bytes, which stand for themselves wherever they do not
// trail a lead byte, are copied past the converter: an RTF paper writes its
// Chinese as \'xx escapes, so nearly all of its bytes are such runs. Only
// the stretches between them are converted, each ending after a whole
// character, where the converter holds nothing back.
QString decode(const QByteArray& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    constexpr qsizetype LongRun = 64;
    QStringDecoder decoder("GBK");
    QString out;
    const QByteArrayView all(bytes);
    qsizetype pending = 0;  // where the bytes not yet converted start
    for (qsizetype at = 0; at < all.size();) {
        const auto byte = static_cast<unsigned char>(all[at]);
        if (byte >= 0x80) {
            // A lead byte takes the byte after it, whatever it is.
            at = std::min(all.size(), at + (byte >= 0x81 && byte <= 0xFE ? 2 : 1));
            continue;
        }
        const qsizetype run = at;
        while (at < all.size() && static_cast<unsigned char>(all[at]) < 0x80)
            ++at;
        if (at - run >= LongRun) {
            if (pending == 0)
                out.reserve(bytes.size());
            out += decoder.decode(all.sliced(pending, run - pending));
            out += QLatin1StringView(all.sliced(run, at - run));
            pending = at;
        }
    }
    if (pending == 0) {
        // No run long enough to pass the converter: it takes the whole.
        out = decoder.decode(bytes + '\n');
    } else {
        out += decoder.decode(all.sliced(pending).toByteArray() + '\n');
    }
    out.chop(1);
    return out;
}

QString bytesAsLatin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

}  // namespace platform::cp936
