// A screen reader's view of a window, taken as one takes it: through oleacc
// (AccessibleObjectFromWindow, then the IAccessible calls).
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace lm::test {

struct ProbedItem {
    int id = 0;  // the child id
    std::wstring name;
    std::wstring value;
    std::wstring defaultAction;
    long role = 0;
    long state = 0;
    RECT location{};  // screen pixels
};

struct ProbedWindow {
    bool ok = false;
    std::wstring name;
    long role = 0;
    std::vector<ProbedItem> items;
    IAccessible* object = nullptr;  // released by the probe's destructor

    ProbedWindow() = default;
    ProbedWindow(const ProbedWindow&) = delete;
    ProbedWindow& operator=(const ProbedWindow&) = delete;
    ProbedWindow(ProbedWindow&& other) noexcept;
    ~ProbedWindow();

    // The visible item with this name and role; nullptr when there is none.
    const ProbedItem* Find(const std::wstring& name, long role) const;
    // Asks the object to do the item's default action.
    HRESULT DoDefaultAction(int id) const;
};

// The window's client object and every child. The calling thread must have COM initialised.
ProbedWindow ProbeAccessible(HWND window);

// Records the focus events (EVENT_OBJECT_FOCUS) of one window's client area
// while it lives: the child ids, in order. Out of context: they arrive as the
// recording thread pumps its messages.
class FocusEventRecorder {
public:
    explicit FocusEventRecorder(HWND window);
    ~FocusEventRecorder();
    FocusEventRecorder(const FocusEventRecorder&) = delete;
    FocusEventRecorder& operator=(const FocusEventRecorder&) = delete;
    std::vector<long> Children() const;

private:
    HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace lm::test
