#pragma once

class QLineEdit;

namespace platform {

// Makes the box a text box of one line as Windows makes one: of text pasted,
// dropped or otherwise put into it, only what comes before the first line end
// (CR, LF, or a line or paragraph separator) goes in; the box keeps the text
// around it. A QLineEdit keeps every line end it is given, and shows them
// as spaces. Undo takes back a paste or a drop of many lines as one of its
// first line, by whichever way it came (the paste keys, the box's menu, the
// X11 selection's middle click).
void keepToOneLine(QLineEdit& box);

}  // namespace platform
