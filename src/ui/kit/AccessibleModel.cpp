/*
 * Builds and searches the list of items that describes a window's drawn controls. DescribeControl
 * turns one control's flags into an item; the two lookups walk a finished list and skip invisible
 * items. An id is a list position plus one, which leaves 0 free for "none", so reordering the list
 * changes ids, hit testing and navigation together.
 */
#include "ui/kit/AccessibleModel.h"

namespace lm {

AccessibleItem DescribeControl(AccessibleKind kind, const std::wstring& name, const Rect& bounds,
                               bool visible, bool enabled, bool checked, bool focused, bool isDefault) {
    AccessibleItem item;
    item.name = name;
    item.bounds = bounds;
    const bool interactive = kind != AccessibleKind::Text;
    switch (kind) {
        case AccessibleKind::Button:
            item.role = kRolePushButton;
            item.defaultAction = L"Press";
            break;
        case AccessibleKind::CheckBox:
            item.role = kRoleCheckBox;
            item.defaultAction = checked ? L"Uncheck" : L"Check";
            break;
        case AccessibleKind::Link:
            item.role = kRoleLink;
            item.defaultAction = L"Jump";
            item.state |= kStateLinked;
            break;
        case AccessibleKind::Text:
            item.role = kRoleStaticText;
            item.state |= kStateReadOnly;
            break;
    }
    if (!visible)
        item.state |= kStateInvisible;
    if (interactive && !enabled)
        item.state |= kStateUnavailable;
    // The same condition keeps the default action below, so an item is focusable exactly when it
    // has an action.
    if (interactive && visible && enabled)
        item.state |= kStateFocusable;
    if (kind == AccessibleKind::CheckBox && checked)
        item.state |= kStateChecked;
    if (focused && visible)
        item.state |= kStateFocused;
    if (isDefault && kind == AccessibleKind::Button)
        item.state |= kStateDefault;
    if (!interactive || !visible || !enabled)
        item.defaultAction.clear();  // nothing a user could do with it now
    return item;
}

int AccessibleChildAt(const std::vector<AccessibleItem>& items, int x, int y) {
    // The last drawn is on top.
    for (size_t i = items.size(); i > 0; --i) {
        // `i` is the id itself and runs from the size down to 1, so the unsigned counter never
        // wraps below zero.
        const AccessibleItem& item = items[i - 1];
        if ((item.state & kStateInvisible) == 0 && item.bounds.Contains(x, y))
            return static_cast<int>(i);
    }
    return 0;
}

int AccessibleNeighbour(const std::vector<AccessibleItem>& items, int id, bool backwards) {
    const int count = static_cast<int>(items.size());
    // For id 0 the walk starts one step outside the list: with 3 items, backwards starts at 4 and
    // tries 3 first.
    int at = id == 0 ? (backwards ? count + 1 : 0) : id;
    for (;;) {
        at += backwards ? -1 : 1;
        if (at < 1 || at > count)
            return 0;
        if ((items[static_cast<size_t>(at - 1)].state & kStateInvisible) == 0)
            return at;
    }
}

std::wstring PercentValue(int percent) {
    return std::to_wstring(percent) + L"%";
}

}  // namespace lm
