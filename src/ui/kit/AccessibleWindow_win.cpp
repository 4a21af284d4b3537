/*
 * Serves a drawn window to screen readers as a COM object. AnswerGetObject passes the window's
 * request to Answer, which hands out the object; later queries about a child mostly go through
 * About, which checks the id and fetches a fresh item list, so answers follow the window's current
 * state. The methods share source_, which Detach clears: clients may still hold references then,
 * and calls that need the source fail with RPC_E_DISCONNECTED. Child ids are list positions plus
 * one, and CHILDID_SELF (0) is the window itself.
 */
#include "ui/kit/AccessibleWindow_win.h"

#include "system/DllSearch.h"

namespace lm {

namespace {

// {618736E0-3C3D-11CF-810C-00AA00389B71}: IAccessible, spelled here so that
// nothing links oleacc (it is loaded from the system folder when first asked).
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

// Null when the library or the function is missing, so callers test the result. `Fn` must match
// the export's real signature, as the casts check nothing. Each instantiation has its own static
// module handle, which is not freed here, so the pointers stay usable.
template <typename Fn>
Fn OleaccFunction(const char* name) {
    static HMODULE module = LoadSystemLibrary(L"oleacc.dll");
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

// Allocates a BSTR that the receiver must free. Empty text gives S_FALSE with a null BSTR, which
// tells the client that the property has no value.
HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Overwrites the tag without clearing, so `out` must not own a string or object beforehand.
void Long(long value, VARIANT* out) {
    out->vt = VT_I4;
    out->lVal = value;
}

}  // namespace

AccessibleWindow::AccessibleWindow(HWND window, IAccessibleSource* source)
    : window_(window), source_(source) {}

LRESULT AccessibleWindow::Answer(WPARAM wParam, LPARAM lParam) {
    // Object ids are negative 32-bit numbers (OBJID_CLIENT is -4), and lParam may carry one
    // without sign extension on 64-bit Windows, hence the comparison as LONG.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !source_)
        return 0;
    const auto answer = OleaccFunction<LresultFromObjectFn>("LresultFromObject");
    return answer ? answer(kIidAccessible, wParam, static_cast<IAccessible*>(this)) : 0;
}

// To be called once, while the source is still alive. The source is cleared first because Release
// may delete the object, so the caller must drop its pointer afterwards; a second call would give
// up a client's reference.
void AccessibleWindow::Detach() {
    source_ = nullptr;
    Release();  // the window's own reference
}

// Common entry of the per-child queries: `reply` gets null for the window itself, otherwise the
// child's item. That item points into the local list and must not be kept after the reply. With 3
// items, ids 1 to 3 pass and 4 gives E_INVALIDARG.
template <typename Reply>
HRESULT AccessibleWindow::About(const VARIANT& child, Reply reply) {
    if (!source_)
        return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    const std::vector<AccessibleItem> items = source_->AccessibleItems();
    if (child.lVal == CHILDID_SELF)
        return reply(nullptr, items);
    if (child.lVal < 1 || child.lVal > static_cast<long>(items.size()))
        return E_INVALIDARG;
    return reply(&items[static_cast<size_t>(child.lVal - 1)], items);
}

HRESULT AccessibleWindow::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIidAccessible)) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleWindow::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&references_));
}

ULONG AccessibleWindow::Release() {
    // Kept in a local, since references_ is gone after the delete.
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// No type information and no Invoke: clients must call through the IAccessible interface directly.
HRESULT AccessibleWindow::GetTypeInfoCount(UINT* count) {
    if (count)
        *count = 0;
    return S_OK;
}
HRESULT AccessibleWindow::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}
HRESULT AccessibleWindow::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}
HRESULT AccessibleWindow::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!source_)
        return RPC_E_DISCONNECTED;
    // The parent is the system's standard object for the whole window, through which clients climb
    // out of the client area.
    const auto create = OleaccFunction<CreateStdAccessibleObjectFn>("CreateStdAccessibleObject");
    return create ? create(window_, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent)) : S_FALSE;
}

// Invisible items count too, so every id that About accepts lies within this number.
HRESULT AccessibleWindow::get_accChildCount(long* count) {
    if (!count)
        return E_POINTER;
    if (!source_)
        return RPC_E_DISCONNECTED;
    *count = static_cast<long>(source_->AccessibleItems().size());
    return S_OK;
}

HRESULT AccessibleWindow::get_accChild(VARIANT, IDispatch** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return source_ ? S_FALSE : RPC_E_DISCONNECTED;  // every child is a simple element
}

HRESULT AccessibleWindow::get_accName(VARIANT child, BSTR* name) {
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        // source_ can be used inside the reply because About has tested it first.
        return Text(item ? item->name : source_->AccessibleName(), name);
    });
}

HRESULT AccessibleWindow::get_accValue(VARIANT child, BSTR* value) {
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        return Text(item ? item->value : std::wstring(), value);
    });
}

HRESULT AccessibleWindow::get_accDescription(VARIANT, BSTR* description) {
    return Text({}, description);
}

HRESULT AccessibleWindow::get_accRole(VARIANT child, VARIANT* role) {
    if (!role)
        return E_POINTER;
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        Long(item ? item->role : source_->AccessibleRole(), role);
        return S_OK;
    });
}

HRESULT AccessibleWindow::get_accState(VARIANT child, VARIANT* state) {
    if (!state)
        return E_POINTER;
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        const long own = kStateFocusable | (::GetFocus() == window_ ? kStateFocused : 0) |
                         (::IsWindowVisible(window_) ? 0 : kStateInvisible);
        Long(item ? item->state : own, state);
        return S_OK;
    });
}

HRESULT AccessibleWindow::get_accHelp(VARIANT, BSTR* help) {
    return Text({}, help);
}

HRESULT AccessibleWindow::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file)
        *file = nullptr;
    if (topic)
        *topic = -1;
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    return Text({}, shortcut);
}

// A focused item takes precedence over the window: if items[2] is the first with the bit, the
// answer is 3. S_FALSE with an empty VARIANT means the focus is elsewhere.
HRESULT AccessibleWindow::get_accFocus(VARIANT* focus) {
    if (!focus)
        return E_POINTER;
    ::VariantInit(focus);
    if (!source_)
        return RPC_E_DISCONNECTED;
    const std::vector<AccessibleItem> items = source_->AccessibleItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].state & kStateFocused) {
            Long(static_cast<long>(i + 1), focus);
            return S_OK;
        }
    }
    if (::GetFocus() == window_) {
        Long(CHILDID_SELF, focus);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accSelection(VARIANT* selection) {
    if (!selection)
        return E_POINTER;
    ::VariantInit(selection);
    return S_FALSE;
}

HRESULT AccessibleWindow::get_accDefaultAction(VARIANT child, BSTR* action) {
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        return Text(item ? item->defaultAction : std::wstring(), action);
    });
}

HRESULT AccessibleWindow::accSelect(long, VARIANT) {
    return source_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT AccessibleWindow::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) {
        // Both corners are mapped from client to screen pixels before the size is taken. With the
        // client origin at (100, 50), bounds 10, 20, 60, 40 give left 110, top 70, width 50,
        // height 20.
        RECT place{};
        if (item)
            place = {item->bounds.left, item->bounds.top, item->bounds.right, item->bounds.bottom};
        else
            ::GetClientRect(window_, &place);
        ::MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    });
}

HRESULT AccessibleWindow::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_POINTER;
    ::VariantInit(end);
    return About(start, [&](const AccessibleItem* item, const std::vector<AccessibleItem>& items) -> HRESULT {
        // The last child counts as backwards: the search from id 0 then starts past the end.
        const bool backwards = direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP ||
                               direction == NAVDIR_LEFT || direction == NAVDIR_LASTCHILD;
        int to = 0;
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
            case NAVDIR_LASTCHILD:
                if (item)
                    return E_INVALIDARG;  // simple elements have no children
                to = AccessibleNeighbour(items, 0, backwards);
                break;
            case NAVDIR_NEXT:
            case NAVDIR_DOWN:
            case NAVDIR_RIGHT:
            case NAVDIR_PREVIOUS:
            case NAVDIR_UP:
            case NAVDIR_LEFT:
                if (!item)
                    return S_FALSE;  // the window's siblings are the system's
                to = AccessibleNeighbour(items, static_cast<int>(start.lVal), backwards);
                break;
            default:
                return E_INVALIDARG;
        }
        if (to == 0)
            return S_FALSE;
        Long(to, end);
        return S_OK;
    });
}

HRESULT AccessibleWindow::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_POINTER;
    ::VariantInit(child);
    if (!source_)
        return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ::ScreenToClient(window_, &point);
    RECT client{};
    ::GetClientRect(window_, &client);
    if (!::PtInRect(&client, point))
        return S_FALSE;
    // A point on no item gives 0, which equals CHILDID_SELF and so names the window itself.
    Long(AccessibleChildAt(source_->AccessibleItems(), point.x, point.y), child);
    return S_OK;
}

HRESULT AccessibleWindow::accDoDefaultAction(VARIANT child) {
    return About(child, [&](const AccessibleItem* item, const std::vector<AccessibleItem>&) -> HRESULT {
        if (!item || item->defaultAction.empty())
            return DISP_E_MEMBERNOTFOUND;
        // The source takes a 0-based index: child 3 runs action 2.
        return source_->AccessibleDefaultAction(static_cast<int>(child.lVal - 1)) ? S_OK
                                                                                  : DISP_E_MEMBERNOTFOUND;
    });
}

HRESULT AccessibleWindow::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT AccessibleWindow::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// A dialog procedure's return value only says whether the message was handled, so the answer goes
// into DWLP_MSGRESULT and the caller should return TRUE when this gives true. A null object leaves
// the message unanswered.
bool AnswerGetObject(AccessibleWindow* object, HWND dialog, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = object ? object->Answer(wParam, lParam) : 0;
    if (answer == 0)
        return false;
    ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
    return true;
}

// `child` is a 1-based id, not a list index; 0 announces the window.
void NotifyAccessible(DWORD event, HWND window, int child) {
    ::NotifyWinEvent(event, window, OBJID_CLIENT, child == 0 ? CHILDID_SELF : child);
}

}  // namespace lm
