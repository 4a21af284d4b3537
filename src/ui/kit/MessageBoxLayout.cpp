/*
 * Turns a box size into design-pixel rectangles measured from its edges or its middle, and maps
 * the id that closed the box to an answer. The functions are pure and keep no state between calls.
 */
#include "ui/kit/MessageBoxLayout.h"

namespace lm {

BoxLayout LayoutMessageBox(int width, int height, bool twoButtons, bool largeIcon) {
    const int w = width;
    const int h = height;
    BoxLayout layout;
    layout.title = {10, 5, w - 100, 30};
    layout.close = {w - 19, 0, w - 2, 21};
    if (largeIcon) {
        layout.icon = {20, h / 2 - 34, 72, h / 2 + 18};
        layout.message = {104, 30, w - 15, h - 54};
    } else {
        layout.icon = {20, h / 2 - 15, 50, h / 2 + 15};
        layout.message = {60, 36, w - 10, h - 54};
    }
    if (twoButtons) {
        // At the default 480 x 225 the buttons span 260..360 and 370..470 across and 182..214
        // down; a single one spans 190..290.
        layout.first = {w - 220, h - 43, w - 120, h - 11};
        layout.second = {w - 110, h - 43, w - 10, h - 11};
    } else {
        layout.first = {w / 2 - 50, h - 43, w / 2 + 50, h - 11};
        layout.second = {w - 110, h - 43, w - 10, h - 11};
    }
    return layout;
}

bool IsBoxClosingCommand(int id) {
    return id == kBoxCloseId || id == kBoxAlsoClosesId || id == kBoxNoButtonId || id == kBoxFirstButtonId ||
           id == kBoxSecondButtonId;
}

int MessageResult(int closedBy) {
    return closedBy;
}

int QuestionResult(int closedBy) {
    return closedBy == kBoxFirstButtonId ? kBoxFirstButtonId : kBoxSecondButtonId;
}

}  // namespace lm
