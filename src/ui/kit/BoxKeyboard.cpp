#include "ui/kit/BoxKeyboard.h"

#include "ui/kit/KeyCodes.h"

namespace lm {

int BoxKeyboard::OnKey(int virtualKey, bool repeat) {
    switch (virtualKey) {
        case kKeyTab:
        case kKeyLeft:
        case kKeyRight:
        case kKeyUp:
        case kKeyDown:
            if (twoButtons_)
                focused_ = focused_ == kBoxFirstButtonId ? kBoxSecondButtonId : kBoxFirstButtonId;
            markShown_ = true;
            return 0;
        case kKeyReturn:
        case kKeySpace:
            // A held key answers once: the next box must not be answered by its repeats.
            return repeat ? 0 : focused_;
        case kKeyEscape:
            return repeat ? 0 : twoButtons_ ? kBoxSecondButtonId : kBoxNoButtonId;
        default:
            return 0;
    }
}

}  // namespace lm
