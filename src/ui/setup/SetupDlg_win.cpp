// The setup window's messages, its side of ISetupView that is not about pages
// (title, skin, threads, timers, boxes, closing) and the keyboard.
#include "ui/setup/SetupDlg_win.h"

#include <utility>

#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "controller/SetupIds.h"
#include "config/LaunchOptions.h"
#include "config/ProductConfig.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"
#include "ui/kit/DialogRules.h"
#include "ui/kit/ProgramModule_win.h"
#include "ui/kit/UiThreadCall_win.h"
#include "ui/kit/SkinMessageBox_win.h"
#include "ui/setup/AccessibleNames.h"
#include "ui/setup/TaskbarProgress.h"

namespace lm {

namespace {

// The window's own timer (the controller's are 1 and 101).
constexpr UINT_PTR kTaskbarTimer = 0x5E71;
constexpr UINT kTaskbarPeriodMs = 250;

constexpr wchar_t kControlFace[] = L"\u5fae\u8f6f\u96c5\u9ed1";  // the skin's face
constexpr wchar_t kLatinFace[] = L"ArialMT";
constexpr int kTextFontPixels = 14;
constexpr int kLargeFontPoints = 22;

ScopedFont MakeFont(int height, const wchar_t* face, bool underlined) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfUnderline = underlined ? TRUE : FALSE;
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return ScopedFont(::CreateFontIndirectW(&font));
}

}  // namespace

SetupDlg::SetupDlg(LogicFactory makeLogic) : makeLogic_(std::move(makeLogic)) {
    scaleFlag_ = 1;
    designWidth_ = kSetupWidth;
    designHeight_ = kSetupHeight;
    endFlags_ = 0;  // neither Enter nor Escape ends the window by itself
}

SetupDlg::~SetupDlg() {
    // The threads paint through this object: they go first.
    paintLoop_.Stop();
    if (animation_)
        animation_->Stop();
    // A modeless window (the tests') still exists: it must not outlive the
    // object its edit and dialog procedure point to.
    if (OnWindowThread() && ::IsWindow(window_))
        ::DestroyWindow(window_);
}

bool SetupDlg::OnWindowThread() const {
    return window_ && ::GetWindowThreadProcessId(window_, nullptr) == ::GetCurrentThreadId();
}

void SetupDlg::OnWindow(std::function<void()> task) {
    if (OnWindowThread())
        task();
    else
        PostToWindow(window_, std::move(task));
}

// ---------------------------------------------------------------- messages

int SetupDlg::OnInitDialog(HWND window) {
    CommonDlg::OnInitDialog(window);  // design size x DPI, centred
    dpi_ = GetDpiX();
    accessible_ = new AccessibleWindow(window_, this);
    if (dpi_ != 96) {
        const int dpi = dpi_;
        controls_.SetPointMapping([dpi](POINT point) {
            return POINT{::MulDiv(point.x, 96, dpi), ::MulDiv(point.y, 96, dpi)};
        });
    }
    // An invisible run keeps the window (and so its shadow) hidden.
    shadow_.ShadowCreate(window_, IsSetupWindowVisible() != 0);
    ApplyDisplaySettings(CurrentDisplaySettings());
    logic_ = makeLogic_(*this);
    if (logic_)
        logic_->OnInitDialog();
    ::SetTimer(window_, kTaskbarTimer, kTaskbarPeriodMs, nullptr);
    ::SetFocus(window_);  // the keys reach the window itself: it has no tab stops
    return 1;
}

INT_PTR SetupDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsSetupWindowVisible() == 0 && ::IsWindowVisible(window))
        ::ShowWindow(window, SW_HIDE);
    const INT_PTR result = CommonDlg::DialogProc(window, message, wParam, lParam);
    // FALSE: the window has taken the focus itself and keeps it (the system
    // would give it to the folder edit when the panel is already open).
    return message == WM_INITDIALOG ? FALSE : result;
}

int SetupDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            if (message == WM_LBUTTONDOWN) {
                auto lock = controls_.Lock();
                focus_.Hide();  // a mouse user sees no focus mark
            }
            int routed = 0;
            controls_.HandleMouse(message, wParam, lParam, &routed);
            return message == WM_MOUSEMOVE ? 0 : routed;
        }
        case WM_CLOSE:
            if (logic_)
                logic_->OnClose();
            return 1;
        case WM_ERASEBKGND:
            return 1;  // every page paints all of its pixels
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            ApplyDisplaySettings(CurrentDisplaySettings());  // high contrast, its colours, animations
            return 0;
        case WM_TIMER:
            if (wParam == kTaskbarTimer)
                UpdateTaskbar();
            else if (logic_)
                logic_->OnTimer(static_cast<int>(wParam));
            return 1;
        case WM_GETOBJECT:
            return AnswerGetObject(accessible_, window_, wParam, lParam) ? 1 : 0;
        case WM_DESTROY:
            if (accessible_) {
                accessible_->Detach();  // a reader may hold it longer: it answers no more
                accessible_ = nullptr;
            }
            return 0;
        case WM_SETFOCUS:
            // Leaving the folder field (Tab, Shift+Tab), the window keeps the
            // keyboard: the dialog's default would hand it straight back to
            // the field that had it last.
            return leavingField_ ? 1 : 0;
        case WM_GETDLGCODE:
            // Enter, Escape, Tab and Space come here as keys instead of being
            // turned into dialog navigation the window has no use for.
            ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS);
            return 1;
        case WM_KEYDOWN: {
            const KeyAction action = ActionForKey(static_cast<int>(wParam), ::GetKeyState(VK_SHIFT) < 0,
                                                  (lParam & kKeyRepeatBit) != 0);
            if (action == KeyAction::None)
                return 0;
            HandleKey(action);
            return 1;
        }
        default:
            if (message == TaskbarButton::CreatedMessage() && message != 0) {
                taskbar_.Reconnect(window_);
                return 1;
            }
            return 0;
    }
}

int SetupDlg::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    // Enter and Escape, when the dialog manager turned them into commands.
    if (id == IDOK) {
        HandleKey(KeyAction::PressMainButton);
        return 1;
    }
    if (id == IDCANCEL) {
        HandleKey(KeyAction::Close);
        return 1;
    }
    {
        // A check box shows its new mark before its command reaches the controller.
        auto lock = controls_.Lock();
        for (CommonCtrl* control : controls_.Interactive()) {
            auto* box = dynamic_cast<CheckButtonCtrlEx*>(control);
            if (box && box->GetControlId() == id)
                box->SetChecked(box->IsChecked() ? 0 : 1);
        }
    }
    return logic_ && logic_->OnCommand(id) ? 1 : 0;
}

// ---------------------------------------------------------------- keyboard

std::vector<bool> SetupDlg::Focusable() const {
    std::vector<bool> focusable(kInteractiveControlCount, false);
    for (int i = 0; i < kInteractiveControlCount; ++i) {
        const CommonCtrl* control = byName_[static_cast<size_t>(i)];
        focusable[static_cast<size_t>(i)] = control && control->IsVisible() && control->IsEnabled();
    }
    return focusable;
}

int SetupDlg::FocusMarked() {
    auto lock = controls_.Lock();
    return focus_.Marked(Focusable());
}

void SetupDlg::HandleKey(KeyAction action) {
    int marked = -1;
    {
        auto lock = controls_.Lock();
        switch (action) {
            case KeyAction::FocusNext:
            case KeyAction::FocusPrevious:
                marked = focus_.Move(Focusable(), action == KeyAction::FocusPrevious);
                break;
            case KeyAction::Activate:
            case KeyAction::PressMainButton:
                marked = focus_.Marked(Focusable());
                break;
            default:
                break;
        }
    }
    // Outside the lock: the command may open a box or switch pages.
    switch (action) {
        case KeyAction::FocusNext:
        case KeyAction::FocusPrevious:
            NotifyFocusMark(marked);
            return;  // the next paint shows the mark
        case KeyAction::PressMainButton:
            Press(marked >= 0 ? static_cast<SetupControl>(marked) : SetupControl::InstallButton);
            break;
        case KeyAction::Close:
            Press(SetupControl::CloseButton);
            break;
        case KeyAction::Activate:
            if (marked >= 0)
                Press(static_cast<SetupControl>(marked));
            break;
        default:
            break;
    }
    // A re-enabled button keeps its disabled look until the pointer next
    // reaches it; a keyboard user may never move the pointer.
    auto lock = controls_.Lock();
    CommonCtrl* main = Control(SetupControl::InstallButton);
    if (main && main->IsEnabled() && main->GetState() == kStateDisabled)
        main->Model().SetState(kStateNormal);
}

void SetupDlg::Press(SetupControl control) {
    Notification notification;
    {
        auto lock = controls_.Lock();
        CommonCtrl* target = Control(control);
        if (!target || !target->IsVisible() || !target->IsEnabled())
            return;  // what the mouse cannot press, the keyboard cannot either
        notification = target->GetNotification();
    }
    ::SendMessageW(window_, WM_COMMAND, static_cast<WPARAM>(notification.wParam),
                   static_cast<LPARAM>(notification.lParam));
}

// ---------------------------------------------------------------- ISetupView: the window

void SetupDlg::SetTitle(const std::wstring& title) {
    ::SetWindowTextW(window_, title.c_str());
    HICON icon = ::LoadIconW(ProgramModule(), MAKEINTRESOURCEW(IDI_SETUP_ICON));
    ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // The language is chosen by now: every box's close button has its name.
    SkinMessageBox::SetCloseButtonName(AccessibleLabelText(AccessibleLabel::Close, GetLanguageCode()));
}

void SetupDlg::LoadSkin() {
    // The pages are composed at design size, so their fonts have design
    // heights; only the system edit is drawn in device pixels.
    const wchar_t* textFace = IsJapaneseSystem() ? kControlFace : kLatinFace;
    textFont_ = MakeFont(-kTextFontPixels, textFace, false);
    largeFont_ = MakeFont(-::MulDiv(kLargeFontPoints, 96, 72), kControlFace, false);
    editFont_ = MakeFont(-::MulDiv(kTextFontPixels, dpi_, 96), kControlFace, false);
    welcome_.Load(IDB_WELCOME_BACKGROUND);
    finish_.Load(IDB_FINISH_BACKGROUND);
    product_.Load(IDB_PRODUCT_PICTURE);
    ringed_.Load(IDB_PRODUCT_PICTURE_RING);
    failed_.Load(IDB_PRODUCT_PICTURE_FAILED);
    plain_.Load(IDB_PRODUCT_PICTURE_PLAIN);
    installed_.Load(IDB_INSTALLED_PICTURE);
    dot_.Load(IDB_DOT);
    const SkinColours2 text = GetProductConfig()->GetSkinColours2();
    textColours_ = {text[0], text[1], text[2], text[3]};
}

HFONT SetupDlg::FontFor(const FontDef& def, bool underlined) {
    if (def.size == 0)
        return nullptr;
    const int key = def.size * 4 + (def.points ? 2 : 0) + (underlined ? 1 : 0);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const int height = def.points ? -::MulDiv(def.size, 96, 72) : -def.size;
        found = fonts_.emplace(key, MakeFont(height, kControlFace, underlined)).first;
    }
    return found->second.Get();
}

void SetupDlg::StartPainting() {
    paintLoop_.Start([this] { OnPaint(); },
                     [this] { return logic_ ? logic_->Progress().page : kWelcomePage; },
                     [this] { return !logic_ || logic_->IsClosing(); });
}

void SetupDlg::StartProgressAnimation() {
    if (!exchange_) {
        AnimationPictures pictures;
        pictures.welcome = &welcome_.Pixels();
        pictures.finish = &finish_.Pixels();
        pictures.product = &product_.Pixels();
        pictures.plain = &plain_.Pixels();
        pictures.installed = &installed_.Pixels();
        frames_ = std::make_unique<InstallFrames>(pictures, kSetupWidth, kSetupHeight);
        exchange_ = std::make_unique<FrameExchange>(kSetupWidth, kSetupHeight);
        AnimationHooks hooks;
        hooks.progress = [this] { return logic_->Progress(); };
        hooks.closing = [this] { return logic_->IsClosing(); };
        hooks.showProgressPage = [this] { ShowProgressPageIfCurrent(); };
        hooks.now = [] { return platform::TickCount(); };
        // With client animations off the ripple stands still (its disc still shows the progress).
        hooks.still = [this] { return !animationsOn_.load(); };
        animation_ = std::make_unique<AnimationWorker>(*frames_, *exchange_, std::move(hooks));
    }
    animation_->Start();
}

void SetupDlg::StartTimer(int id, int periodMs) {
    OnWindow([this, id, periodMs] {
        ::SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(periodMs), nullptr);
    });
}

void SetupDlg::StopTimer(int id) {
    OnWindow([this, id] { ::KillTimer(window_, static_cast<UINT_PTR>(id)); });
}

BoxAnswer SetupDlg::AskQuestion(const BoxContent& box) {
    if (box.secondButton.empty()) {
        const int id = ShowSkinMessage(window_, box.title, box.text, box.firstButton);
        return id == kBoxFirstButtonId ? BoxAnswer::First : BoxAnswer::Closed;
    }
    const int id = box.width > 0 && box.height > 0
                       ? AskSkinQuestionSized(window_, box.title, box.text, box.firstButton, box.secondButton,
                                              box.width, box.height)
                       : AskSkinQuestion(window_, box.title, box.text, box.firstButton, box.secondButton);
    return id == kBoxFirstButtonId ? BoxAnswer::First : BoxAnswer::Second;
}

void SetupDlg::ShowNotice(const BoxContent& box) {
    ShowSkinMessage(window_, box.title, box.text, box.firstButton);
}

void SetupDlg::PostCommand(int commandId) {
    ::PostMessageW(window_, WM_COMMAND, static_cast<WPARAM>(commandId), 0);
}

void SetupDlg::RequestClose() {
    ::SendMessageW(window_, WM_CLOSE, 0, 0);
}

void SetupDlg::Minimize() {
    ::ShowWindow(window_, SW_MINIMIZE);
}

void SetupDlg::HideWindow() {
    ::ShowWindow(window_, SW_HIDE);
}

void SetupDlg::EndDialog(int result) {
    ::KillTimer(window_, kTaskbarTimer);
    taskbar_.Show(window_, TaskbarProgress());
    taskbar_.Release();
    ::SetUnhandledExceptionFilter(nullptr);
    ::EndDialog(window_, result);
}

// ---------------------------------------------------------------- taskbar

void SetupDlg::UpdateTaskbar() {
    if (logic_)
        taskbar_.Show(window_, TaskbarProgressFor(logic_->Progress()));
}

}  // namespace lm
