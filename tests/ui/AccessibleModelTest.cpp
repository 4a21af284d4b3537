// What the drawn windows tell a screen reader: roles, states and default
// actions of the controls, hit tests and navigation over the items.
#include <gtest/gtest.h>

#include <vector>

#include "ui/kit/AccessibleModel.h"
#include "ui/setup/AccessibleNames.h"

namespace lm {
namespace {

// Each row feeds its flags to DescribeControl and compares role, state, action and bounds. The
// row's name is printed with a failure, as the loop goes on after one.
TEST(AccessibleModelTest, ControlsGetTheirRoleStateAndAction) {
    const Rect r{10, 20, 110, 50};
    const struct {
        const char* name;
        AccessibleKind kind;
        // Flags can cancel each other. The hidden box is passed as focused, yet its state has
        // neither the focusable nor the focused bit, while the checked bit stays. The disabled
        // button loses focusable in the same way.
        bool visible, enabled, checked, focused, isDefault;
        long role;
        long state;
        // The action names what a press would do next, so a checked box offers "Uncheck". It is
        // empty for the disabled, hidden and plain text rows.
        const wchar_t* action;
    } cases[] = {
        {"main button", AccessibleKind::Button, true, true, false, false, true, kRolePushButton,
         kStateFocusable | kStateDefault, L"Press"},
        {"disabled button", AccessibleKind::Button, true, false, false, false, false, kRolePushButton,
         kStateUnavailable, L""},
        {"checked, focused box", AccessibleKind::CheckBox, true, true, true, true, false, kRoleCheckBox,
         kStateFocusable | kStateChecked | kStateFocused, L"Uncheck"},
        {"unchecked box", AccessibleKind::CheckBox, true, true, false, false, false, kRoleCheckBox,
         kStateFocusable, L"Check"},
        {"link", AccessibleKind::Link, true, true, false, false, false, kRoleLink,
         kStateFocusable | kStateLinked, L"Jump"},
        {"hidden box", AccessibleKind::CheckBox, false, true, true, true, false, kRoleCheckBox,
         kStateInvisible | kStateChecked, L""},
        {"text", AccessibleKind::Text, true, true, false, false, false, kRoleStaticText, kStateReadOnly, L""},
    };
    for (const auto& c : cases) {
        const AccessibleItem item =
            DescribeControl(c.kind, L"name", r, c.visible, c.enabled, c.checked, c.focused, c.isDefault);
        EXPECT_EQ(item.role, c.role) << c.name;
        EXPECT_EQ(item.state, c.state) << c.name;
        EXPECT_EQ(item.defaultAction, c.action) << c.name;
        EXPECT_EQ(item.bounds, r) << c.name;
    }
}

// Answers are child ids counted from 1, so items[0] is child 1, and 0 means that no item was
// found.
TEST(AccessibleModelTest, HitTestAndNavigationSkipHiddenItems) {
    std::vector<AccessibleItem> items(4);
    items[0].bounds = {0, 0, 100, 100};
    items[1].bounds = {10, 10, 20, 20};  // on top of the first
    items[2].bounds = {200, 0, 300, 100};
    items[2].state = kStateInvisible;
    items[3].bounds = {400, 0, 500, 100};
    // The point lies in items[0] and items[1], so the answer is child 2.
    EXPECT_EQ(AccessibleChildAt(items, 15, 15), 2);  // the later drawn wins
    EXPECT_EQ(AccessibleChildAt(items, 50, 50), 1);
    EXPECT_EQ(AccessibleChildAt(items, 250, 50), 0);  // hidden
    EXPECT_EQ(AccessibleChildAt(items, 150, 50), 0);
    // Starting from 0 enters the list: forwards at the first item, backwards at the last.
    EXPECT_EQ(AccessibleNeighbour(items, 0, false), 1);
    EXPECT_EQ(AccessibleNeighbour(items, 0, true), 4);
    EXPECT_EQ(AccessibleNeighbour(items, 2, false), 4);  // past the hidden one
    EXPECT_EQ(AccessibleNeighbour(items, 4, true), 2);
    // Navigation doesn't wrap: after the last item comes 0.
    EXPECT_EQ(AccessibleNeighbour(items, 4, false), 0);
    EXPECT_EQ(PercentValue(42), L"42%");
}

TEST(AccessibleModelTest, PictureButtonsAreNamedInTheWindowsLanguage) {
    EXPECT_EQ(AccessibleLabelText(AccessibleLabel::Close, "ENU"), L"Close");
    // This and the next two literals hold non-ASCII text, so the file's encoding must match what
    // the compiler assumes.
    EXPECT_EQ(AccessibleLabelText(AccessibleLabel::Close, "GER"), L"Schließen");
    EXPECT_EQ(AccessibleLabelText(AccessibleLabel::Browse, "RUS"), L"Обзор");
    EXPECT_EQ(AccessibleLabelText(AccessibleLabel::InstallFolder, "CHS"), L"安装文件夹");
    EXPECT_EQ(AccessibleLabelText(AccessibleLabel::Minimize, "XXX"), L"Minimize");  // unknown: English
}

}  // namespace
}  // namespace lm
