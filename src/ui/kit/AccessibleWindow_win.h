// AccessibleWindow: the IAccessible a drawn window answers WM_GETOBJECT with
// (OBJID_CLIENT), so that screen readers (directly, or through the system's
// bridge to UI Automation) hear and operate the controls it draws. The items
// come from the window (IAccessibleSource) at every question, on the window's
// thread; child ids are the items' 1-based positions.
//
// The window owns one AccessibleWindow for its life and calls Detach when it
// is destroyed: a screen reader may hold the object longer, and from then on
// every question fails with RPC_E_DISCONNECTED.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "ui/kit/AccessibleModel.h"

namespace lm {

class IAccessibleSource {
public:
    virtual ~IAccessibleSource() = default;
    virtual std::vector<AccessibleItem> AccessibleItems() = 0;
    // The window itself: its name and role (a client area, or a dialog).
    virtual std::wstring AccessibleName() = 0;
    virtual long AccessibleRole() = 0;
    // Does the item's default action (0-based index) later, on the window's
    // thread; false when it has none now.
    virtual bool AccessibleDefaultAction(int index) = 0;
};

class AccessibleWindow final : public IAccessible {
public:
    AccessibleWindow(HWND window, IAccessibleSource* source);
    AccessibleWindow(const AccessibleWindow&) = delete;
    AccessibleWindow& operator=(const AccessibleWindow&) = delete;

    // The answer to WM_GETOBJECT: the object for OBJID_CLIENT, else 0 (the
    // caller then lets the system answer).
    LRESULT Answer(WPARAM wParam, LPARAM lParam);
    // The window is going: no more questions reach the source.
    void Detach();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch (not offered: clients use the vtable)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~AccessibleWindow() = default;  // through Release only
    // Answers a question about `child` with the items as they are now:
    // reply(item, items), the item nullptr for the window itself; an id out
    // of range, or a window that is gone, fails before.
    template <typename Reply>
    HRESULT About(const VARIANT& child, Reply reply);

    LONG references_ = 1;  // the window's own
    HWND window_;
    IAccessibleSource* source_;
};

// A dialog procedure's WM_GETOBJECT: the object's answer stored as the
// message's result; false when it is not ours (the system answers).
bool AnswerGetObject(AccessibleWindow* object, HWND dialog, WPARAM wParam, LPARAM lParam);

// Tells accessibility clients that something changed (NotifyWinEvent):
// `child` 0 for the window itself, else an item's 1-based id.
void NotifyAccessible(DWORD event, HWND window, int child);

}  // namespace lm
