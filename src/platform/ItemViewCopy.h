#pragma once

class QAbstractItemView;

namespace platform {

// The programs' lists copy nothing: Ctrl+C and Ctrl+Insert (the keys of
// QKeySequence::Copy here) never reach `view`, which would put the current
// cell's text on the clipboard. The keys go on to the window as the view
// leaves them; every other key, the release of the copy keys and the mouse
// reach the view as before, so moving, ticking and opening a row are
// unchanged. Shortcut overrides are left alone: the view copies on the key
// press only and takes no override for these keys. Call it before the
// window installs event filters of its own on the view: those installed
// after it see the copy keys first, those installed before it never do.
void copyNothing(QAbstractItemView& view);

}  // namespace platform
