#include "ui/setup/KeyboardFocus.h"

namespace lm {

KeyAction ActionForKey(int virtualKey, bool shiftDown, bool repeat) {
    if (repeat && virtualKey != kKeyTab)
        return KeyAction::None;  // a held Space toggles a box once, a held Enter presses once
    switch (virtualKey) {
        case kKeyReturn:
            return KeyAction::PressMainButton;
        case kKeyEscape:
            return KeyAction::Close;
        case kKeyTab:
            return shiftDown ? KeyAction::FocusPrevious : KeyAction::FocusNext;
        case kKeySpace:
            return KeyAction::Activate;
        default:
            return KeyAction::None;
    }
}

int KeyboardFocus::Move(const std::vector<bool>& focusable, bool backwards) {
    const int count = static_cast<int>(focusable.size());
    // The first Tab starts from the top (Shift+Tab from the bottom); later ones
    // go on from the marked control, also when the mark was hidden by the mouse.
    int at = index_;
    if (at < 0 || at >= count)
        at = backwards ? count : -1;
    for (int step = 1; step <= count; ++step) {
        const int candidate = ((at + (backwards ? -step : step)) % count + count) % count;
        if (focusable[static_cast<size_t>(candidate)]) {
            index_ = candidate;
            shown_ = true;
            return index_;
        }
    }
    shown_ = false;
    return -1;
}

int KeyboardFocus::Marked(const std::vector<bool>& focusable) const {
    if (!shown_ || index_ < 0 || index_ >= static_cast<int>(focusable.size()))
        return -1;
    return focusable[static_cast<size_t>(index_)] ? index_ : -1;
}

}  // namespace lm
