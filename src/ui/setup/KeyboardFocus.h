// The keyboard's way through the setup window: Tab and Shift+Tab move a focus
// mark over the visible, enabled interactive controls in the window's routing
// order (wrapping round), Space acts on the marked control, Enter presses the
// main button and Escape asks to close as the close button does. The mark
// appears with the first Tab and goes with the next mouse press, so nothing
// changes for mouse users.
#pragma once

#include <cstddef>
#include <vector>

namespace lm {

enum class KeyAction {
    None,
    PressMainButton,  // Enter
    Close,            // Escape
    FocusNext,        // Tab
    FocusPrevious,    // Shift+Tab
    Activate,         // Space: press the marked button or toggle the marked box
};

// Virtual-key codes the window passes in (Win32 values, without its headers).
constexpr int kKeyTab = 0x09;
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;

KeyAction ActionForKey(int virtualKey, bool shiftDown);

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
