// What a drawn window tells a screen reader: one item per control it draws,
// with the role, name, state and place the accessibility interfaces ask for.
// The numbers are those of the Win32 accessibility API (without its headers),
// so the window's description is built and tested natively; the COM object
// that answers with it is AccessibleWindow.
#pragma once

#include <string>
#include <vector>

#include "ui/kit/Geometry.h"

namespace lm {

// Roles.
constexpr long kRoleTitleBar = 0x01;
constexpr long kRoleClient = 0x0A;
constexpr long kRoleDialog = 0x12;
constexpr long kRoleLink = 0x1E;
constexpr long kRoleStaticText = 0x29;
constexpr long kRoleEditableText = 0x2A;
constexpr long kRolePushButton = 0x2B;
constexpr long kRoleCheckBox = 0x2C;
constexpr long kRoleProgressBar = 0x30;

// State bits.
constexpr long kStateUnavailable = 0x1;
constexpr long kStateFocused = 0x4;
constexpr long kStateChecked = 0x10;
constexpr long kStateReadOnly = 0x40;
constexpr long kStateDefault = 0x100;
constexpr long kStateInvisible = 0x8000;
constexpr long kStateFocusable = 0x100000;
constexpr long kStateLinked = 0x400000;

struct AccessibleItem {
    long role = kRoleStaticText;
    std::wstring name;
    std::wstring value;  // a progress bar's percent, an edit's text
    long state = 0;
    Rect bounds;                 // client pixels
    std::wstring defaultAction;  // "Press", "Check", "Uncheck", "Jump"; empty when none
};

// What a drawn control is, for the item made of it.
enum class AccessibleKind { Button, CheckBox, Link, Text };

// The item of one drawn control: its role, the state bits its flags give
// (invisible controls stay in the list, marked invisible, so child ids stay
// put while pages change), and the default action a user can ask for.
AccessibleItem DescribeControl(AccessibleKind kind, const std::wstring& name, const Rect& bounds,
                               bool visible, bool enabled, bool checked, bool focused, bool isDefault);

// The 1-based child id of the visible item under client point (x, y); 0 for none.
int AccessibleChildAt(const std::vector<AccessibleItem>& items, int x, int y);

// The next (or previous) visible item's id from `id` (0: from the start or
// end); 0 when there is none.
int AccessibleNeighbour(const std::vector<AccessibleItem>& items, int id, bool backwards);

// A progress bar's value: "42%".
std::wstring PercentValue(int percent);

}  // namespace lm
