#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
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

// Throws std::runtime_error unless a GUI application runs: text needs its fonts.
void requireGuiApplication();

// A picture filled from top to bottom with a gradient from `top` to `bottom`.
QImage verticalGradient(QSize size, const QColor& top, const QColor& bottom);

// The faces of a plain picture button.
enum class Look { Normal, Pressed, Highlighted, Unavailable };

// A rounded button with its caption centred, in the colour `base`.
QImage skinButton(QSize size, const QString& text, Look look, QColor base = QColor(0x2f, 0x6f, 0xbf));

// A window face: a title band with the title, a light body and a frame.
QImage windowFace(QSize size, const QString& title, QColor band);

// An outline picture for a window of that size: the top-left colour (magenta)
// is the transparent key, black the window, with rounded corners.
QImage outlinePicture(QSize size);

// Writes pictures into a program folder under the names the programs give
// them ("res\\img\\x.bmp"), the format taken from the ending.
class PictureWriter {
public:
    explicit PictureWriter(QString programDir) : m_dir(std::move(programDir)) {}
    QString realPath(const QString& name) const;
    void put(const QString& name, const QImage& image) const;
    // For pictures several windows share: written only when no step wrote it yet.
    void putShared(const QString& name, const QImage& image) const;

private:
    QString m_dir;
};

}  // namespace sample
