#pragma once

#include <QByteArray>
#include <QString>

namespace platform::cp936 {

// Text that crosses a file boundary is code page 936 (GBK) bytes. Bytes that
// are not valid GBK decode to U+FFFD rather than failing; characters outside
// GBK encode to '?'.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Bytes one to one into characters U+0000..U+00FF and back, for formats that
// count positions in bytes ("one character per byte").
QString bytesAsLatin1(const QByteArray& bytes);

}  // namespace platform::cp936
