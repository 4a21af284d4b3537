// The keyboard in a skinned message box, as in a standard one: the focus
// starts on the first button (the default); Tab, Shift+Tab and the arrow keys
// move it between the buttons (with two, every move lands on the other one); Enter and Space press the
// focused button; Escape gives the box's cancel answer: the second button
// where there is one, else "closed" (the id no button has). The focus mark is
// drawn once a key moved it, so nothing changes for mouse users.
#pragma once

#include "ui/kit/MessageBoxLayout.h"

namespace lm {

class BoxKeyboard {
public:
    explicit BoxKeyboard(bool twoButtons) : twoButtons_(twoButtons) {}

    // The command id the key gives (a button's, or the cancel answer); 0 when
    // it only moved the focus, is a held key's repeat, or means nothing here.
    int OnKey(int virtualKey, bool repeat);

    int Focused() const { return focused_; }
    bool MarkShown() const { return markShown_; }

private:
    const bool twoButtons_;
    int focused_ = kBoxFirstButtonId;
    bool markShown_ = false;
};

}  // namespace lm
