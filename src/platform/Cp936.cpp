#include "platform/Cp936.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform::cp936 {

QByteArray encode(const QString& text)
{
    QStringEncoder encoder("GBK");
    QByteArray out = encoder.encode(text);
    return out;
}

// The decoder keeps a lead byte at the very end for more input that never
// comes, and drops it. A line feed, which is no trail byte, ends it as
// invalid (U+FFFD) and is taken off again.
QString decode(const QByteArray& bytes)
{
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
