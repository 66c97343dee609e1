#pragma once

#include <QCursor>
#include <QPixmap>

namespace platform {

// The pointing hand of the skinned windows: black outline, white fill,
// 32 x 32, hot spot at the fingertip (6, 0).
QPixmap handCursorPixmap();
QCursor handCursor();

}  // namespace platform
