/*
 * Reads a window's client area through its IAccessible object into plain structs, and collects the
 * child ids of focus events. ProbeAccessible fetches the interface, then the window's own name and
 * role, then the children; the result keeps the interface so that DoDefaultAction can use it
 * later. The recorder works through globals, because a WinEvent callback gets no user pointer.
 * They hold one window and one list, so two recorders must not live at the same time.
 */
#include "AccessibleProbe.h"

#include <mutex>

namespace lm::test {

namespace {

// IAccessible's id, spelled here: libuuid and liboleacc both define the
// library's, and pulling both fails the link.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Takes over the string and frees it. A null BSTR gives an empty string, and SysFreeString accepts
// null.
std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// CHILDID_SELF, which is 0, names the object itself. The variant holds a plain long, so nobody has
// to clear it.
VARIANT Child(long id) {
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Guards both globals below.
std::mutex g_eventsLock;
HWND g_eventWindow = nullptr;
std::vector<long> g_events;

// The hook covers the window's whole process, so other windows' events are dropped here.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    std::lock_guard<std::mutex> guard(g_eventsLock);
    if (event == EVENT_OBJECT_FOCUS && window == g_eventWindow && object == OBJID_CLIENT)
        g_events.push_back(child);
}

}  // namespace

ProbedWindow::ProbedWindow(ProbedWindow&& other) noexcept
    : ok(other.ok),
      name(std::move(other.name)),
      role(other.role),
      items(std::move(other.items)),
      object(other.object) {
    // Leaves one owner, so the interface is released once.
    other.object = nullptr;
}

ProbedWindow::~ProbedWindow() {
    if (object)
        object->Release();
}

const ProbedItem* ProbedWindow::Find(const std::wstring& wanted, long wantedRole) const {
    for (const ProbedItem& item : items) {
        if (item.name == wanted && item.role == wantedRole && (item.state & STATE_SYSTEM_INVISIBLE) == 0)
            return &item;
    }
    return nullptr;
}

HRESULT ProbedWindow::DoDefaultAction(int id) const {
    return object ? object->accDoDefaultAction(Child(id)) : E_POINTER;
}

// A failure to get the object or the child count returns early with ok still false. A single
// property that fails just keeps its default.
ProbedWindow ProbeAccessible(HWND window) {
    ProbedWindow probed;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                            reinterpret_cast<void**>(&probed.object))) ||
        !probed.object)
        return probed;
    IAccessible* object = probed.object;
    BSTR name = nullptr;
    object->get_accName(Child(CHILDID_SELF), &name);
    probed.name = Take(name);
    VARIANT role;
    ::VariantInit(&role);
    // A role may also come as a string; only the numeric form is taken.
    if (SUCCEEDED(object->get_accRole(Child(CHILDID_SELF), &role)) && role.vt == VT_I4)
        probed.role = role.lVal;
    long count = 0;
    if (FAILED(object->get_accChildCount(&count)))
        return probed;
    for (long id = 1; id <= count; ++id) {
        ProbedItem item;
        item.id = static_cast<int>(id);
        BSTR text = nullptr;
        object->get_accName(Child(id), &text);
        item.name = Take(text);
        // Take has freed the old string; a call that fails without writing would otherwise have it
        // freed twice.
        text = nullptr;
        object->get_accValue(Child(id), &text);
        item.value = Take(text);
        text = nullptr;
        object->get_accDefaultAction(Child(id), &text);
        item.defaultAction = Take(text);
        VARIANT value;
        ::VariantInit(&value);
        if (SUCCEEDED(object->get_accRole(Child(id), &value)) && value.vt == VT_I4)
            item.role = value.lVal;
        ::VariantInit(&value);
        if (SUCCEEDED(object->get_accState(Child(id), &value)) && value.vt == VT_I4)
            item.state = value.lVal;
        long left = 0, top = 0, width = 0, height = 0;
        // Width and height become right and bottom: left 100 and width 50 give right 150.
        if (SUCCEEDED(object->accLocation(&left, &top, &width, &height, Child(id))))
            item.location = {left, top, left + width, top + height};
        probed.items.push_back(item);
    }
    probed.ok = true;
    return probed;
}

FocusEventRecorder::FocusEventRecorder(HWND window) {
    {
        // Set before the hook exists, so its first event already meets the right window and an
        // empty list.
        std::lock_guard<std::mutex> guard(g_eventsLock);
        g_eventWindow = window;
        g_events.clear();
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    hook_ = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &OnEvent, process, 0,
                              WINEVENT_OUTOFCONTEXT);
}

FocusEventRecorder::~FocusEventRecorder() {
    // Must run on the thread that set the hook, or unhooking fails.
    if (hook_)
        ::UnhookWinEvent(hook_);
    std::lock_guard<std::mutex> guard(g_eventsLock);
    g_eventWindow = nullptr;
}

std::vector<long> FocusEventRecorder::Children() const {
    std::lock_guard<std::mutex> guard(g_eventsLock);
    return g_events;
}

}  // namespace lm::test
