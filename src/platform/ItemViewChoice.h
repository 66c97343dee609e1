#pragma once

class QAbstractItemView;

namespace platform {

// Leaves the view with no current row and nothing selected until the user
// picks a row. An item view that takes the focus without a current row makes
// its first row current and draws it as if it were chosen, unless a current
// row was set through the view since its model was last reset (a fill that
// empties the view first resets it); so this runs after every fill.
void clearChoice(QAbstractItemView* view);

}  // namespace platform
