// CommonCtrl: the base of the skinned windows' drawn controls. A control has no
// window of its own: it knows a rectangle in its owner's client area, draws
// itself into a device context the owner hands it, reacts to the mouse points
// the owner routes to it (ControlHost) and tells the owner about a click with
// WM_COMMAND, so the owner's command handler treats it like a real control.
//
// Fonts and bitmaps are lent by the owner, which creates and deletes them; a
// control never deletes one. Colours are COLORREF (0x00BBGGRR).
//
// High contrast: while the owner lends a system look, a control paints in the
// system's colours (its role's text colour, grey when disabled) and, where it
// would draw a bitmap, draws its system frame (DrawFrameControl) instead;
// pictures without a frame are still drawn (they are content, not decoration).
//
// Painting rules (every Paint): 0 without drawing when the control is hidden
// or there is no DC; transparent background; the text with DrawTextW in the
// control's format and font (the DC's current font when it has none).
//
// Threads: controls hold no lock. Every access, on any thread, is made under
// the owning window's control lock (ControlHost::Lock).
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "ui/kit/ControlModel.h"
#include "ui/kit/SystemLook_win.h"

namespace lm {

class CommonCtrl {
public:
    CommonCtrl(HWND owner, int left, int top, int right, int bottom);
    virtual ~CommonCtrl() = default;
    CommonCtrl(const CommonCtrl&) = delete;
    CommonCtrl& operator=(const CommonCtrl&) = delete;

    // Draws the control; 1 when it drew, 0 when hidden or without a DC.
    virtual int Paint(HDC dc) = 0;

    virtual void SetControlId(int id) { controlId_ = id; }
    virtual int GetControlId() const { return controlId_; }
    // A command id of 0 or more goes in wParam with the control id in lParam;
    // with none (-1) the control id goes in wParam and lParam is 0.
    virtual void SetCommandId(int id) { commandId_ = id; }
    virtual int GetCommandId() const { return commandId_; }
    virtual void SetText(const wchar_t* text) { text_ = text ? text : L""; }
    virtual std::wstring GetText() const { return text_; }
    virtual void SetFont(HFONT font) { font_ = font; }
    // The colour StaticCtrl paints with (the buttons take theirs from the state).
    virtual void SetTextColor(COLORREF colour) { textColour_ = colour; }
    virtual void SetTextFormat(UINT format) { textFormat_ = format; }
    virtual void FillSolid(HDC dc, const RECT* rect, COLORREF colour);
    virtual void SetVisible(bool visible) { model_.SetVisible(visible); }
    virtual bool IsVisible() const { return model_.IsVisible(); }
    virtual void SetEnabled(bool enabled) { model_.SetEnabledFlag(enabled); }
    virtual bool IsEnabled() const { return model_.IsEnabled(); }
    virtual HWND GetOwner() const { return owner_; }
    // The live bounds; callers may change them in place (CommonRect::Set).
    virtual CommonRect* GetBounds() { return &model_.Bounds(); }
    virtual void SetBounds(const RECT& rect);
    // Where the last paint put the text.
    virtual RECT GetTextRect() const { return textRect_; }
    // Every edge is inside.
    virtual bool HitTest(int x, int y) const { return model_.HitTest(x, y); }
    virtual void SetDrawBitmap(int draw) { drawBitmap_ = draw; }
    virtual int GetDrawBitmap() const { return drawBitmap_; }
    virtual void SetStateColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    virtual void SetStateBitmaps(HBITMAP normal, HBITMAP hover, HBITMAP pressed, HBITMAP disabled);
    // Copies the bitmap's top-left cx x cy pixels (no more than the bitmap
    // has) to (x, y). Answers 1 without drawing when the DC or the bitmap is
    // missing, else 0.
    virtual int DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y, int cx, int cy);
    // The same at the bounds, with the bounds' size.
    virtual int DrawBitmap(HDC dc, HBITMAP bitmap);

    // The owner's system look (null: the skin's look); it outlives the control.
    void SetSystemLook(const SystemLook* look) { systemLook_ = look; }
    // The DrawFrameControl type and states drawn in place of the bitmaps in a
    // system look (type 0: none); `checkedState` is a check box's when checked.
    void SetSystemFrame(UINT type, UINT state, UINT checkedState = 0) {
        systemFrame_ = {type, state, checkedState};
    }

    // The mouse behaviour (state, press tracking, enabled, visible, bounds).
    // Controls that take the mouse (buttons and below) say so.
    virtual bool TakesMouse() const { return false; }
    ControlModel& Model() { return model_; }
    const ControlModel& Model() const { return model_; }
    int GetState() const { return model_.State(); }
    // The WM_COMMAND a click sends, and sending it to the owner (synchronously).
    Notification GetNotification() const { return MakeNotification(commandId_, controlId_); }
    void Notify() const;

protected:
    // Which system colour a control's text takes in a system look.
    enum class TextRole { Plain, Link, Button };
    // The text colour: the state's skin colour, or the role's system colour.
    COLORREF TextColourFor(COLORREF skin, TextRole role) const;
    // In a system look with a frame: draws the frame into `rect` (pressed,
    // inactive and checked as the state says) and answers true.
    bool DrawSystemFrame(HDC dc, RECT rect, bool checked) const;
    bool InSystemLook() const { return systemLook_ != nullptr; }

    // Draws the text into `rect` with `format`, `font` (the DC's when null)
    // and `colour`, restoring the DC's font.
    void DrawTextIn(HDC dc, RECT rect, UINT format, HFONT font, COLORREF colour) const;
    // With its own font a control invalidates its bounds in the owner after
    // drawing straight onto the owner's window; never after drawing into an
    // off-screen (memory) DC, which would only make the owner paint again.
    void InvalidateAfterPaint(HDC dc) const;
    RECT BoundsRect() const;

    ControlModel model_;
    // Per state: normal, hover, pressed, disabled (ControlState).
    std::array<COLORREF, 4> stateColours_{};
    std::array<HBITMAP, 4> stateBitmaps_{};
    UINT textFormat_ = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    int commandId_ = -1;
    int controlId_ = -1;
    HWND owner_ = nullptr;
    std::wstring text_;
    int drawBitmap_ = 0;
    HFONT font_ = nullptr;
    COLORREF textColour_ = 0;
    RECT textRect_{};
    const SystemLook* systemLook_ = nullptr;
    struct {
        UINT type = 0;
        UINT state = 0;
        UINT checkedState = 0;
    } systemFrame_;
};

}  // namespace lm
