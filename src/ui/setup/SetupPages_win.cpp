// The setup window's controls: building them from the layout table, the page
// switch (ShowPage's table), the options panel with its system edit, and the
// small changes the controller makes to single controls.
#include <utility>

#include "SkinBitmaps.h"
#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "system/ProcessGlobals.h"
#include "localisation/Localisation.h"
#include "ui/kit/DialogRules.h"
#include "ui/kit/WinGeometry_win.h"
#include "ui/setup/SetupDlg_win.h"

namespace lm {

namespace {

constexpr int kFolderTextLimit = 519;  // characters of PathEdit the controller uses

UINT FormatFor(TextPlacement placement) {
    switch (placement) {
        case TextPlacement::Left:
            return DT_SINGLELINE | DT_VCENTER;
        case TextPlacement::Right:
            return DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
        case TextPlacement::BottomWrapped:
            return DT_CENTER | DT_BOTTOM | DT_WORDBREAK;
        case TextPlacement::Centred:
            break;
    }
    return DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

// Answers HeaderText for an id that belongs to no check box. That control is built as a
// StaticCtrl, so the cast in CheckBox fails and IsChecked reports false; a real check box as the
// default would lend its state to unknown ids.
SetupControl ControlOfCommand(int commandId) {
    switch (commandId) {
        case kCmdCustomCheck:
            return SetupControl::CustomCheck;
        case kCmdAcceptCheck:
            return SetupControl::AcceptCheck;
        case kCmdDesktopShortcutCheck:
            return SetupControl::DesktopShortcutCheck;
        case kCmdJoinProgramCheck:
            return SetupControl::JoinProgramCheck;
        case kCmdLaunchAfterInstallCheck:
            return SetupControl::LaunchAfterInstallCheck;
        default:
            return SetupControl::HeaderText;  // no check box
    }
}

}  // namespace

// Null when the layout left the control out, as it does with the panel's controls in a silent run,
// so test the result. It takes no lock itself: hold the controls_ lock while looking up and using
// the pointer.
CommonCtrl* SetupDlg::Control(SetupControl control) const {
    return byName_[static_cast<size_t>(control)];
}

CheckButtonCtrlEx* SetupDlg::CheckBox(SetupControl control) const {
    return dynamic_cast<CheckButtonCtrlEx*>(Control(control));
}

// The switch picks the class and sets what is special to it; the lines after it set what the kinds
// share. A new ControlKind needs its own case, because control is still null after a switch
// without a match and is used at once. The rectangle stays in design pixels here, unlike that of
// the folder edit.
std::unique_ptr<CommonCtrl> SetupDlg::MakeControl(const ControlDef& def) {
    const Rect& r = def.rect;
    auto bitmapsOf = [this](const std::array<int, 4>& ids, HBITMAP out[4]) {
        for (size_t i = 0; i < 4; ++i)
            out[i] = ids[i] ? bitmaps_.Get(ids[i]) : nullptr;
    };
    HBITMAP states[4];
    bitmapsOf(def.bitmaps, states);
    const auto& c = def.textColours;

    std::unique_ptr<CommonCtrl> control;
    switch (def.kind) {
        case ControlKind::ColourButton: {
            auto button = std::make_unique<ButtonColorCtrlEx>(window_, r.left, r.top, r.right, r.bottom);
            button->SetStateColors(c[0], c[1], c[2], c[3]);
            const auto& b = def.borderColours;
            const auto& f = def.fillColours;
            button->SetBorderColors(b[0], b[1], b[2], b[3]);
            button->SetFillColors(f[0], f[1], f[2], f[3]);
            button->SetBorderWidth(def.borderWidth);
            control = std::move(button);
            break;
        }
        case ControlKind::BitmapButton: {
            auto button = std::make_unique<ButtonCtrlEx>(window_, r.left, r.top, r.right, r.bottom);
            button->SetStateBitmaps(states[0], states[1], states[2], states[3]);
            button->SetDrawBitmap(1);
            control = std::move(button);
            break;
        }
        case ControlKind::Link: {
            auto link = std::make_unique<HyLinkCtrlEx>(window_, r.left, r.top, r.right, r.bottom);
            link->SetStateColors(c[0], c[1], c[2], c[3]);
            if (def.underlinedHover)
                link->SetHoverFont(FontFor(def.font, true));
            control = std::move(link);
            break;
        }
        case ControlKind::CheckBox: {
            auto box = std::make_unique<CheckButtonCtrlEx>(window_, r.left, r.top, r.right, r.bottom);
            box->SetStateColors(c[0], c[1], c[2], c[3]);
            box->SetStateBitmaps(states[0], states[1], states[2], states[3]);
            HBITMAP checked[4];
            bitmapsOf(def.checkedBitmaps, checked);
            box->SetCheckedBitmaps(checked[0], checked[1], checked[2], checked[3]);
            box->SetBoxRect(def.box.x, def.box.y, def.box.width, def.box.height);
            box->SetTextRect(def.textArea.x, def.textArea.y, def.textArea.width, def.textArea.height);
            box->SetDrawBitmap(1);
            box->SetChecked(def.checked ? 1 : 0);
            control = std::move(box);
            break;
        }
        case ControlKind::Picture: {
            auto picture = std::make_unique<StaticCtrl>(window_, r.left, r.top, r.right, r.bottom);
            picture->SetStateBitmaps(states[0], nullptr, nullptr, nullptr);
            picture->SetDrawBitmap(1);
            control = std::move(picture);
            break;
        }
        case ControlKind::Text: {
            auto text = std::make_unique<StaticCtrl>(window_, r.left, r.top, r.right, r.bottom);
            text->SetTextColor(c[0]);
            control = std::move(text);
            break;
        }
    }
    control->SetFont(FontFor(def.font, false));
    control->SetTextFormat(FormatFor(def.placement));
    // 0 is a real string key, the main button's, so only negative keys mean no text.
    if (def.textKey >= 0)
        control->SetText(GetString(def.textKey).c_str());
    control->SetControlId(def.commandId);  // the id goes in wParam, lParam 0
    control->SetVisible(def.visible);
    return control;
}

// Gathers what the layout depends on, builds the controls, then the folder edit, and ends on the
// welcome page. textColours_ must be filled before the call. The panel starts closed: its controls
// are built hidden, and ShowOptionsPanel(false) brings the edit and the window height in line.
void SetupDlg::BuildPages(const PageSetup& setup) {
    LayoutInputs inputs;
    for (int i = 0; i < 5; ++i)
        inputs.metrics[static_cast<size_t>(i)] = LangMetric(i);
    const SkinColours main = GetProductConfig()->GetSkinColours();
    for (size_t i = 0; i < main.size(); ++i)
        inputs.mainButton[i] = main[i];
    inputs.textColours = textColours_;
    inputs.silent = setup.silent;
    inputs.desktopShortcut = setup.desktopShortcut;
    inputs.joinProgram = setup.joinProgram;
    inputs.acceptChecked = setup.acceptChecked;
    inputs.launchAfterInstall = setup.launchAfterInstall;
    const std::vector<ControlDef> defs = SetupLayout(inputs);

    controls_.Clear();
    {
        auto lock = controls_.Lock();
        byName_.fill(nullptr);
        for (const ControlDef& def : defs) {
            const int index = static_cast<int>(def.control);
            // The enum order decides the list: MinimizeButton, 10, is the last interactive control
            // and ProductImage, 11, the first painted one. A new interactive value therefore also
            // moves kInteractiveControlCount.
            const int lists =
                index < kInteractiveControlCount ? ControlHost::kInteractive : ControlHost::kPainted;
            byName_[static_cast<size_t>(index)] = controls_.Add(MakeControl(def), lists);
            // ApplyLook overwrites the button's colours when it becomes a link; this copy is where
            // it gets the original ones back from.
            if (def.control == SetupControl::InstallButton)
                mainButtonSpec_ = def;
        }
        mainButtonWidth_ = inputs.metrics[4];
        ApplySystemLook();
    }
    // Placed after the lock's scope, because ShowOptionsPanel takes the lock itself and may resize
    // the window.
    if (!setup.silent) {
        CreatePathEdit(setup.installDir);
        ShowOptionsPanel(false);
    }
    // ShowPage returns at once while built_ is false, so the flag has to come first.
    built_ = true;
    ShowPage(kWelcomePage);
}

void SetupDlg::CreatePathEdit(const std::wstring& text) {
    // A child window takes real pixels, so the design rectangle is scaled: at 144 DPI its top of
    // 448 becomes 672.
    const Rect place = ScaleRectForDpi(PathEditRect(), dpi_);
    // A plain single-line look in a multi-line edit, whose formatting rectangle can be moved.
    pathEdit_ = ::CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_BORDER | ES_MULTILINE, place.left,
                                  place.top, place.Width(), place.Height(), window_, nullptr,
                                  static_cast<HINSTANCE>(GetInstanceHandle()), nullptr);
    if (!pathEdit_)
        return;
    ::SendMessageW(pathEdit_, WM_SETFONT, reinterpret_cast<WPARAM>(editFont_.Get()), FALSE);
    RECT area{};
    ::GetClientRect(pathEdit_, &area);
    ::OffsetRect(&area, ScaleForDpi(4, dpi_), ScaleForDpi(1, dpi_));
    ::SendMessageW(pathEdit_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
    // Enter, Escape and Tab in the edit act as they do in the window (and put
    // no line break or tab into the folder).
    ::SetWindowLongPtrW(pathEdit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // GWLP_USERDATA has to be set before this, because PathEditProc finds the dialog through it.
    // The previous procedure is kept, since ordinary editing is still its work.
    editProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(pathEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SetupDlg::PathEditProc)));
}

// Sits in front of the edit's own procedure. Keys that mean something to the whole window are
// handed to HandleKey and swallowed; messages not answered here go on to editProc_.
LRESULT CALLBACK SetupDlg::PathEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SetupDlg*>(::GetWindowLongPtrW(edit, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(edit, message, wParam, lParam);
    switch (message) {
        case WM_GETDLGCODE:
            // Asks the dialog manager to hand over Tab, Enter and Escape, which it would otherwise
            // use itself, so that the WM_KEYDOWN case sees them.
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            const KeyAction action = ActionForKey(static_cast<int>(wParam), ::GetKeyState(VK_SHIFT) < 0,
                                                  (lParam & kKeyRepeatBit) != 0);
            // None and Activate fall through to the edit, so such a key keeps its normal effect on
            // the text.
            if (action != KeyAction::None && action != KeyAction::Activate) {
                if (action == KeyAction::FocusNext || action == KeyAction::FocusPrevious) {
                    // SetFocus sends the focus messages before it returns, so handlers that run
                    // inside it find leavingField_ set. Clearing it straight afterwards limits the
                    // mark to this one move.
                    self->leavingField_ = true;
                    ::SetFocus(self->window_);  // the mark goes on from the window
                    self->leavingField_ = false;
                } else if (action == KeyAction::PressMainButton) {
                    // The field has the focus, so no drawn control does: Enter is the main button's.
                    auto lock = self->controls_.Lock();
                    self->focus_.Hide();
                }
                self->HandleKey(action);
                return 0;
            }
            break;
        }
        case WM_CHAR:
            // Swallowing WM_KEYDOWN does not stop the WM_CHAR that TranslateMessage queues for the
            // same key, so the characters are dropped as well. 0x1B is Escape.
            if (wParam == L'\r' || wParam == L'\n' || wParam == L'\t' || wParam == 0x1B)
                return 0;
            break;
        default:
            break;
    }
    return ::CallWindowProcW(self->editProc_, edit, message, wParam, lParam);
}

// ---------------------------------------------------------------- pages

void SetupDlg::ApplyLook(const PageLook& look) {
    // The caller holds the controls_ lock. Keep leaves a control as earlier pages and calls set
    // it.
    for (int i = 0; i < kSetupControlCount; ++i) {
        CommonCtrl* control = byName_[static_cast<size_t>(i)];
        const Visibility visibility = look.visibility[static_cast<size_t>(i)];
        if (control && visibility != Visibility::Keep)
            control->SetVisible(visibility == Visibility::Show);
    }
    // Chooses between the welcome and the finish pictures; the disabled state reuses the normal
    // one. For CloseButton the two sets differ only in the normal picture, whereas MinimizeButton
    // has its own hover and pressed ones for the finish page.
    auto art = [this](SetupControl which, ButtonArt look, int welcome, int hover, int pressed, int finish,
                      int finishHover, int finishPressed) {
        CommonCtrl* control = Control(which);
        if (!control || look == ButtonArt::Keep)
            return;
        const bool onFinish = look == ButtonArt::Finish;
        HBITMAP normal = bitmaps_.Get(onFinish ? finish : welcome);
        control->SetStateBitmaps(normal, bitmaps_.Get(onFinish ? finishHover : hover),
                                 bitmaps_.Get(onFinish ? finishPressed : pressed), normal);
    };
    art(SetupControl::CloseButton, look.closeArt, IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED,
        IDB_CLOSE_FINISH, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED);
    art(SetupControl::MinimizeButton, look.minimizeArt, IDB_MINIMISE_NORMAL, IDB_MINIMISE_HOVER,
        IDB_MINIMISE_PRESSED, IDB_MINIMISE_FINISH, IDB_MINIMISE_FINISH_HOVER, IDB_MINIMISE_FINISH_PRESSED);

    auto* main = dynamic_cast<ButtonColorCtrlEx*>(Control(SetupControl::InstallButton));
    if (main && look.mainButton != MainButtonLook::Keep) {
        // One control plays both looks, so bounds and text, border and fill colours are set
        // together. The link gets all-zero border and fill sets; the button look comes back from
        // mainButtonSpec_.
        const bool link = look.mainButton == MainButtonLook::Link;
        // Set absolutely: the finish page is shown several times in a row.
        main->SetBounds(ToRECT(MainButtonRect(mainButtonWidth_, link)));
        const auto& text = link ? kFinishLinkColours : mainButtonSpec_.textColours;
        const std::array<uint32_t, 4> none{};
        const auto& border = link ? none : mainButtonSpec_.borderColours;
        const auto& fill = link ? none : mainButtonSpec_.fillColours;
        main->SetStateColors(text[0], text[1], text[2], text[3]);
        main->SetBorderColors(border[0], border[1], border[2], border[3]);
        main->SetFillColors(fill[0], fill[1], fill[2], fill[3]);
    }
    if (main && look.mainButtonKey >= 0)
        main->SetText(GetString(look.mainButtonKey).c_str());
}

// Does nothing until BuildPages has set built_. The lock is held only around ApplyLook, because
// ShowOptionsPanel takes it again and may move the window; NotifyPageShown comes last, once the
// controls show the new page.
void SetupDlg::ShowPage(SetupPage page) {
    if (!built_)
        return;
    // The welcome page also closes the options panel, a system window: only
    // on the window's own thread.
    if (page == kWelcomePage && !OnWindowThread()) {
        OnWindow([this] { ShowPage(kWelcomePage); });
        return;
    }
    const bool finished = logic_ && logic_->Progress().downloadFinished;
    const PageLook look = LookOfPage(page, finished);
    {
        auto lock = controls_.Lock();
        ApplyLook(look);
    }
    // Without the edit, as in a silent run, there is no panel to close and the window height is
    // left alone.
    if (look.closeOptionsPanel && pathEdit_)
        ShowOptionsPanel(false);
    NotifyPageShown(page);
}

// Asks for the current page instead of trusting the caller, so a late call cannot put the progress
// look over a page that has replaced it. Unlike ShowPage it neither closes the panel nor calls
// NotifyPageShown.
void SetupDlg::ShowProgressPageIfCurrent() {
    auto lock = controls_.Lock();
    // Under the lock, so a failure page shown at the same moment wins either way.
    const ProgressSnapshot progress = logic_->Progress();
    if (progress.page == kProgressPage)
        ApplyLook(LookOfPage(kProgressPage, progress.downloadFinished));
}

// Keeps four things in step: the panel's drawn controls, the arrow of CustomCheck, the folder edit
// and the window height. The height changes between 405 and 405 + 175 = 580 design pixels, which
// is 870 real pixels at 150 %.
void SetupDlg::ShowOptionsPanel(bool open) {
    {
        // Covers only the drawn controls and the panel's state. MoveWindow below sends messages to
        // the window before it returns, so this lock is released by then.
        auto lock = controls_.Lock();
        for (int i = 0; i < kSetupControlCount; ++i) {
            CommonCtrl* control = byName_[static_cast<size_t>(i)];
            if (control && IsOptionsPanelControl(static_cast<SetupControl>(i)))
                control->SetVisible(open);
        }
        if (CheckButtonCtrlEx* custom = CheckBox(SetupControl::CustomCheck))
            custom->SetChecked(open ? 1 : 0);
        // Opening hides the countdown, but closing does not bring it back; that takes ApplyLook or
        // SetControlVisible.
        if (open && Control(SetupControl::AutoStartText))
            Control(SetupControl::AutoStartText)->SetVisible(false);
        panelOpen_ = open;
        pageHeight_ = kSetupHeight + (open ? kOptionsPanelHeight : 0);
    }
    if (pathEdit_) {
        ::EnableWindow(pathEdit_, open ? TRUE : FALSE);
        ::ShowWindow(pathEdit_, open ? SW_SHOW : SW_HIDE);
    }
    RECT frame{};
    ::GetWindowRect(window_, &frame);
    const int height = ScaleForDpi(pageHeight_.load(), dpi_);
    if (frame.bottom - frame.top == height)
        return;
    // The grown window stays on its monitor's work area: its last rows are
    // never behind the taskbar (at 150 % on 1080 pixels the panel reaches it).
    const int width = ScaleForDpi(kSetupWidth, dpi_);
    // Used as it is when the monitor query fails: the top-left corner stays and the window grows
    // downwards.
    Rect placed{frame.left, frame.top, frame.left + width, frame.top + height};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const Rect work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
        placed = KeepInWorkArea({frame.left, frame.top, frame.right, frame.bottom}, width, height, work);
    }
    ::MoveWindow(window_, placed.left, placed.top, width, height, TRUE);
}

// A ViewControl other than the two tested below means CustomCheck, so a new value needs its own
// branch.
void SetupDlg::SetControlVisible(ViewControl which, bool visible) {
    SetupControl control = SetupControl::CustomCheck;
    if (which == ViewControl::HeaderText)
        control = SetupControl::HeaderText;
    else if (which == ViewControl::AutoStartText)
        control = SetupControl::AutoStartText;
    auto lock = controls_.Lock();
    if (CommonCtrl* target = Control(control))
        target->SetVisible(visible);
}

void SetupDlg::EnableInstallButton(bool enabled) {
    auto lock = controls_.Lock();
    if (CommonCtrl* button = Control(SetupControl::InstallButton))
        button->SetEnabled(enabled);
}

// Visibility follows the text: an empty string hides the header.
void SetupDlg::SetHeaderText(const std::wstring& text) {
    auto lock = controls_.Lock();
    if (CommonCtrl* header = Control(SetupControl::HeaderText)) {
        header->SetText(text.c_str());
        header->SetVisible(!text.empty());
    }
}

void SetupDlg::SetCountdownText(const std::wstring& text) {
    auto lock = controls_.Lock();
    if (CommonCtrl* countdown = Control(SetupControl::AutoStartText))
        countdown->SetText(text.c_str());
}

// Also false for an unknown id and for a check box left out of a silent run, so a caller cannot
// tell these from an unchecked box.
bool SetupDlg::IsChecked(int commandId) {
    auto lock = controls_.Lock();
    const CheckButtonCtrlEx* box = CheckBox(ControlOfCommand(commandId));
    return box && box->IsChecked() != 0;
}

std::wstring SetupDlg::GetFolderText() {
    if (!pathEdit_)
        return {};
    // GetWindowTextW counts the terminating null, hence 520 characters: a folder of 600 comes back
    // as its first 519. The string is then cut to the returned length, which is 0 for an empty
    // field or a failure.
    std::wstring text(kFolderTextLimit + 1, L'\0');
    const int length = ::GetWindowTextW(pathEdit_, text.data(), kFolderTextLimit + 1);
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    return text;
}

void SetupDlg::SetFolderText(const std::wstring& text) {
    if (pathEdit_)
        ::SetWindowTextW(pathEdit_, text.c_str());
}

// Copies the values out under the lock, so the caller needs no control pointer afterwards. A
// missing control gives the default state, and checked keeps its default for a control that is no
// check box.
SetupDlg::ControlState SetupDlg::GetControlState(SetupControl which) {
    auto lock = controls_.Lock();
    ControlState state;
    CommonCtrl* control = Control(which);
    if (!control)
        return state;
    state.exists = true;
    state.visible = control->IsVisible();
    state.enabled = control->IsEnabled();
    state.state = control->GetState();
    state.rect = control->GetBounds()->Get();
    state.text = control->GetText();
    if (const CheckButtonCtrlEx* box = CheckBox(which))
        state.checked = box->IsChecked() != 0;
    return state;
}

}  // namespace lm
