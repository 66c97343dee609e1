#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `action` once, in a queued call after the widget's first paint: the
// first picture is on its way to the screen when the paint returns, so slow
// work the window can show without (a database's key derivation, loading the
// movie module) no longer keeps the screen empty. The action is dropped when
// the widget goes before it ran.
void runAfterFirstPaint(QWidget& widget, std::function<void()> action);

}  // namespace platform
