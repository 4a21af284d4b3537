// The keyboard's way through the setup window: Tab and Shift+Tab move a focus
// mark over the visible, enabled interactive controls in the window's routing
// order (wrapping round), Space and Enter act on the marked control (Enter on
// the main button while nothing is marked), once per press and not per
// auto-repeat, and Escape asks to close as the close button does. The mark
// appears with the first Tab and goes with the next mouse press, so nothing
// changes for mouse users.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/kit/KeyCodes.h"

namespace lm {

enum class KeyAction {
    None,
    PressMainButton,  // Enter: the marked control, else the main button
    Close,            // Escape
    FocusNext,        // Tab
    FocusPrevious,    // Shift+Tab
    Activate,         // Space: press the marked button or toggle the marked box
};

// `repeat`: the key is held (auto-repeat); only Tab repeats.
KeyAction ActionForKey(int virtualKey, bool shiftDown, bool repeat);

class KeyboardFocus {
public:
    // Moves the mark over `focusable` (one flag per control of the routing
    // list) forwards or backwards and shows it; answers the marked index, -1
    // when nothing can take the focus.
    int Move(const std::vector<bool>& focusable, bool backwards);
    // The marked control while the mark shows and the control can still take
    // it (a page change may have hidden it); -1 otherwise.
    int Marked(const std::vector<bool>& focusable) const;
    // The mouse was used: the mark goes (the position is kept for the next Tab).
    void Hide() { shown_ = false; }

private:
    int index_ = -1;
    bool shown_ = false;
};

}  // namespace lm
