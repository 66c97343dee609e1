#pragma once

class QWidget;

namespace platform {

// Which part of the primary screen a window is centred in: the whole screen
// (start-up position "centre screen") or the area the desktop's panels leave.
enum class ScreenArea { Whole, Available };

// Moves the window, frame included, to the centre of that area; nothing
// happens without a screen.
void centreOnScreen(QWidget& window, ScreenArea area);

}  // namespace platform
