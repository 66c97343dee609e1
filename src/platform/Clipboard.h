#pragma once

#include <QClipboard>

namespace platform {

// Leaves the clipboard of `mode` empty for every program, whoever put the text
// there: this program takes it over with no content. Giving it up instead
// (QClipboard::clear) leaves it without owner, and a clipboard manager answers
// that by putting back the text it kept. A mode the platform lacks (the
// selection off X11) is left alone.
void emptyClipboard(QClipboard::Mode mode);

}  // namespace platform
