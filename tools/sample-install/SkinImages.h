#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace sample {

// The face every drawn picture of the sample skin writes its captions in.
QFont skinFont(int pixelSize, bool bold = false);

// Reduces a picture to at most 256 colours (median cut) as an 8-bit palette picture.
QImage toPalette(const QImage& picture);

// Writes the picture as a GIF file through giflib (Qt reads GIF but cannot write it).
void writeGif(const QImage& picture, const QString& realPath);

// Writes the picture under the program's name for it, by the ending of the
// name: .bmp (24-bit, or 8-bit when already a palette picture), .gif, .jpg.
void writePicture(const QImage& picture, const QString& realPath);

}  // namespace sample
