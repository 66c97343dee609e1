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

QString decode(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    QString out = decoder.decode(bytes);
    return out;
}

QString bytesAsLatin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

}  // namespace platform::cp936
