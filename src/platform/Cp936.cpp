#include "platform/Cp936.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

// The decoder keeps a lead byte at the very end for more input that never
// comes, and drops it. A line feed, which is no trail byte, ends it as
// invalid (U+FFFD) and is taken off again.
QString decode(const QByteArray& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("GBK");
    QString out = decoder.decode(bytes + '\n');
    out.chop(1);
    return out;
}

QString bytesAsLatin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

}  // namespace platform::cp936
