/*
 * Checks the message box's geometry, answer codes and keyboard handling as plain calculations,
 * without opening a window. LayoutMessageBox turns a size and two flags, for a second button and
 * the large icon, into rectangles given as left, top, right, bottom. BoxKeyboard turns keys into
 * the id of the entry that closes the box, or 0 while it stays open. Such an id then becomes the
 * caller's answer through MessageResult or QuestionResult. Only BoxKeyboard keeps state between
 * calls: the focused button and whether its mark shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/kit/BoxKeyboard.h"
#include "ui/kit/KeyCodes.h"
#include "ui/kit/MessageBoxLayout.h"

namespace lm {
namespace {

TEST(MessageBoxLayoutTest, DefaultBoxWithOneAndTwoButtons) {
    const BoxLayout one = LayoutMessageBox(480, 225, false, false);
    EXPECT_EQ(one.title, (Rect{10, 5, 380, 30}));
    EXPECT_EQ(one.close, (Rect{461, 0, 478, 21}));
    // (225 - 30) / 2 is 97.5, truncated to 97.
    EXPECT_EQ(one.icon, (Rect{20, 97, 50, 127}));  // 30 x 30, centred on the height
    EXPECT_EQ(one.message, (Rect{60, 36, 470, 171}));
    EXPECT_EQ(one.first, (Rect{190, 182, 290, 214}));  // centred

    const BoxLayout two = LayoutMessageBox(480, 225, true, false);
    // A pair is placed from the right edge instead of centred: the second button ends at 480 - 10
    // = 470, and the first ends 10 pixels before the second starts.
    EXPECT_EQ(two.first, (Rect{260, 182, 360, 214}));
    EXPECT_EQ(two.second, (Rect{370, 182, 470, 214}));
    EXPECT_EQ(two.message, one.message);
}

TEST(MessageBoxLayoutTest, SizedBoxWithTheLargeIcon) {
    const BoxLayout sized = LayoutMessageBox(600, 260, true, true);
    // The large icon isn't centred on the height as the small one is: (260 - 52) / 2 would be 104,
    // and it sits 8 pixels higher.
    EXPECT_EQ(sized.icon, (Rect{20, 96, 72, 148}));  // 52 x 52
    EXPECT_EQ(sized.message, (Rect{104, 30, 585, 206}));
    EXPECT_EQ(sized.first, (Rect{380, 217, 480, 249}));
    EXPECT_EQ(sized.second, (Rect{490, 217, 590, 249}));
    EXPECT_EQ(sized.close, (Rect{581, 0, 598, 21}));
    // The buttons lie in the bottom band, the close button in the title band.
    EXPECT_GE(sized.first.top, 260 - kBoxBottomBandHeight);
    EXPECT_LE(sized.close.bottom, kBoxTitleBandHeight);
}

TEST(MessageBoxLayoutTest, WhatEachEntryAnswers) {
    struct Case {
        int closedBy;
        int message;
        int question;
    };
    const Case cases[] = {
        {kBoxFirstButtonId, 1629, 1629},
        {kBoxSecondButtonId, 1630, 1630},
        {kBoxCloseId, 1612, 1630},     // the close button: no answer
        {kBoxNoButtonId, 1628, 1630},  // Escape, Enter, the system close
    };
    // MessageResult keeps the four ways of closing apart. QuestionResult folds all but the first
    // button into 1630, so closing a question without choosing counts as its second button.
    for (const Case& c : cases) {
        EXPECT_EQ(MessageResult(c.closedBy), c.message) << c.closedBy;
        EXPECT_EQ(QuestionResult(c.closedBy), c.question) << c.closedBy;
    }
    // The closing ids aren't one unbroken range: 1627 lies between two of them and stays out.
    for (int id : {1612, 1626, 1628, 1629, 1630})
        EXPECT_TRUE(IsBoxClosingCommand(id)) << id;
    for (int id : {1, 2, 1613, 1627, 1631})
        EXPECT_FALSE(IsBoxClosingCommand(id)) << id;
}

// Box kind x keys -> the answer the box gives (0: it stays open), as in a
// standard message box.
TEST(BoxKeyboardTest, KeysAnswerAsInAStandardBox) {
    struct Key {
        int code;
        bool repeat;
    };
    const Key enter{kKeyReturn, false}, space{kKeySpace, false}, escape{kKeyEscape, false},
        tab{kKeyTab, false}, left{kKeyLeft, false}, down{kKeyDown, false}, heldEnter{kKeyReturn, true},
        letter{'Y', false};
    // Escape gives the second button although the focus is on the first; a notice has no second
    // button, so it gives kBoxNoButtonId. Repeats give 0, so an Enter still held down when the box
    // opens can't answer it.
    const struct {
        const char* name;
        bool twoButtons;
        std::vector<Key> keys;
        int answer;
    } cases[] = {
        {"question: Enter presses the first", true, {enter}, kBoxFirstButtonId},
        {"question: Space presses the first", true, {space}, kBoxFirstButtonId},
        {"question: Escape is the second", true, {escape}, kBoxSecondButtonId},
        {"question: Tab, Enter", true, {tab, enter}, kBoxSecondButtonId},
        {"question: Tab twice wraps", true, {tab, tab, enter}, kBoxFirstButtonId},
        {"question: arrows move too", true, {left, space}, kBoxSecondButtonId},
        {"question: down, down", true, {down, down, enter}, kBoxFirstButtonId},
        {"question: a held Enter's repeats", true, {heldEnter, heldEnter}, 0},
        {"question: other keys", true, {letter}, 0},
        {"notice: Enter presses its button", false, {enter}, kBoxFirstButtonId},
        {"notice: Tab stays on it", false, {tab, enter}, kBoxFirstButtonId},
        {"notice: Escape closes", false, {escape}, kBoxNoButtonId},
    };
    for (const auto& c : cases) {
        // Focus carries over from key to key, so each case needs a new keyboard that starts on the
        // first button.
        BoxKeyboard keyboard(c.twoButtons);
        int answer = 0;
        for (const Key& key : c.keys) {
            answer = keyboard.OnKey(key.code, key.repeat);
            // The first answer closes the box, so a later key must not replace it.
            if (answer != 0)
                break;
        }
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST(BoxKeyboardTest, TheMarkShowsOnceAKeyMovedIt) {
    BoxKeyboard keyboard(true);
    // Focus and mark are separate: Enter would already press the first button here, though nothing
    // marks it. The first Tab both moves the focus and shows the mark.
    EXPECT_FALSE(keyboard.MarkShown());  // a mouse user sees the box as drawn
    EXPECT_EQ(keyboard.Focused(), kBoxFirstButtonId);
    keyboard.OnKey(kKeyTab, false);
    EXPECT_TRUE(keyboard.MarkShown());
    EXPECT_EQ(keyboard.Focused(), kBoxSecondButtonId);
}

}  // namespace
}  // namespace lm
