#pragma once

#include <QRect>
#include <QRegion>
#include <QtGlobal>
#include <vector>

class QImage;
class QWidget;

namespace platform {

// The row runs of an 8-bit picture (one byte per pixel, rows top first, each
// row `stride` bytes apart) whose byte differs from `key`, one 1-pixel-high
// rectangle per maximal run. A key of 1 on entry is replaced by the top-left
// byte, so the caller learns the transparent value.
std::vector<QRect> opaqueRuns(const uchar* bytes, int width, int height, qsizetype stride, quint8& key);

QRegion regionFromRuns(const std::vector<QRect>& runs);

// The outline of a picture. An 8-bit palette picture is compared byte by byte;
// any other picture is compared by colour with its top-left pixel.
QRegion outlineRegion(const QImage& picture, quint8& key);

// Cuts the form to the outline of `outline`; the region lasts for the life of
// the form's window.
void ShapeFormFromPicture(QWidget& form, const QImage& outline, quint8& key);

}  // namespace platform
