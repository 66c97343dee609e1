#pragma once

class QColor;
class QLabel;
class QWidget;

namespace platform {

// Which part of the primary screen a window is centred in: the whole screen
// (start-up position "centre screen") or the area the desktop's panels leave.
enum class ScreenArea { Whole, Available };

// Moves the window, frame included, to the centre of that area; nothing
// happens without a screen.
void centreOnScreen(QWidget& window, ScreenArea area);

// The grading cover both programs show while grading: the window fills the
// primary screen in the system's window-text colour (black by default) and
// `message`, 11055 x 735 twips, stands centred on it with the same ground.
// The caller gives the message its face and text colour. Returns the ground.
QColor coverWholeScreen(QWidget& cover, QLabel& message);

}  // namespace platform
