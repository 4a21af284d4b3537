#include "ui/kit/SkinMessageBox_win.h"

#include <memory>
#include <mutex>

#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "ui/kit/KeyCodes.h"
#include "ui/kit/WinGeometry_win.h"
#include "ui/kit/UiThreadCall_win.h"

namespace lm {

namespace {

constexpr wchar_t kBoxFace[] = L"\u5fae\u8f6f\u96c5\u9ed1";  // the skin's face
constexpr int kTextPixels = 14;
constexpr uint32_t kRepaintPeriodMs = 30;

// Counts the repaint threads of all boxes: OnInitDialog raises it and StopRepaint lowers it.
std::atomic<int> g_liveRepaintThreads{0};

std::mutex g_closeNameLock;
std::wstring& CloseName() {
    static auto* name = new std::wstring(L"Close");  // never destroyed: boxes may open during exit
    return *name;
}

// The items' order: the message, the first and second buttons, the close button.
constexpr int kMessageItem = 0;
// These are zero-based list positions; the accessibility events add 1, because child id 0 stands
// for the window itself.
constexpr int kFirstItem = 1;
constexpr int kSecondItem = 2;
constexpr int kCloseItem = 3;

// The texts are references to the entry function's arguments, so a request is usable only until
// that function returns; RunHere copies them into the box through SetTexts.
struct BoxRequest {
    bool twoButtons;
    int smallIcon;
    int width;
    int height;
    const std::wstring& title;
    const std::wstring& message;
    const std::wstring& first;
    const std::wstring& second;
};

int RunHere(HWND owner, const BoxRequest& request) {
    SkinMessageBox box(request.twoButtons, request.smallIcon, request.width, request.height);
    box.SetTexts(request.title, request.message, request.first, request.second);
    // A box asked while another is up over the same window (a worker's notice
    // during the quit question) finds the window disabled; the dialog box gives
    // its owner back when it ends, which would free the window under the outer
    // box. It stays as the box found it.
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    box.RunModal(IDD_MESSAGE_BOX, owner);
    // The owner may have been destroyed while the box was up, hence IsWindow before disabling it
    // again.
    if (owner && !ownerWasEnabled && ::IsWindow(owner))
        ::EnableWindow(owner, FALSE);
    return box.GetResult();
}

// The id that closed the box, with the box on the owner's thread.
int RunBox(HWND owner, const BoxRequest& request) {
    if (owner && ::GetWindowThreadProcessId(owner, nullptr) != ::GetCurrentThreadId()) {
        // If the call doesn't get to run on the owner's thread, this value stands: a message then
        // answers 1628 and a question 1630.
        int closedBy = kBoxNoButtonId;
        CallOnWindowThread(owner, [&] { closedBy = RunHere(owner, request); });
        return closedBy;
    }
    return RunHere(owner, request);
}

}  // namespace

int ShowSkinMessage(HWND owner, const std::wstring& title, const std::wstring& message,
                    const std::wstring& button) {
    const std::wstring none;
    return MessageResult(
        RunBox(owner, {false, 1, kBoxDefaultWidth, kBoxDefaultHeight, title, message, button, none}));
}

int AskSkinQuestion(HWND owner, const std::wstring& title, const std::wstring& message,
                    const std::wstring& first, const std::wstring& second) {
    return QuestionResult(
        RunBox(owner, {true, 1, kBoxDefaultWidth, kBoxDefaultHeight, title, message, first, second}));
}

int AskSkinQuestionSized(HWND owner, const std::wstring& title, const std::wstring& message,
                         const std::wstring& first, const std::wstring& second, int width, int height) {
    // A smallIcon of 0 picks the large icon and its layout; the two functions above pass 1.
    return QuestionResult(RunBox(owner, {true, 0, width, height, title, message, first, second}));
}

SkinMessageBox::SkinMessageBox(bool twoButtons, int smallIcon, int width, int height)
    : twoButtons_(twoButtons), smallIcon_(smallIcon), keyboard_(twoButtons) {
    scaleFlag_ = 1;
    designWidth_ = width;
    designHeight_ = height;
}

// The repaint callback uses this object, so the thread has to stop before the members go.
SkinMessageBox::~SkinMessageBox() {
    StopRepaint();
}

void SkinMessageBox::SetCloseButtonName(const std::wstring& name) {
    std::lock_guard<std::mutex> guard(g_closeNameLock);
    CloseName() = name;
}

std::vector<AccessibleItem> SkinMessageBox::AccessibleItems() {
    std::wstring closeName;
    {
        // The name is copied under its own lock, which is released before the controls' lock is
        // taken, so the two are not held together here.
        std::lock_guard<std::mutex> guard(g_closeNameLock);
        closeName = CloseName();
    }
    const BoxLayout layout = LayoutMessageBox(designWidth_, designHeight_, twoButtons_, smallIcon_ == 0);
    auto lock = controls_.Lock();
    const int focused = keyboard_.Focused();
    auto place = [this](const Rect& design) { return ScaleRectForDpi(design, dpi_); };
    std::vector<AccessibleItem> items;
    items.push_back(DescribeControl(AccessibleKind::Text, message_, place(layout.message), true, true, false,
                                    false, false));
    items.push_back(DescribeControl(AccessibleKind::Button, firstText_, place(layout.first), true, true,
                                    false, focused == kBoxFirstButtonId, true));
    // Listed even in a one-button box, so that the close button keeps index kCloseItem.
    items.push_back(DescribeControl(AccessibleKind::Button, secondText_, place(layout.second), twoButtons_,
                                    true, false, focused == kBoxSecondButtonId, false));
    items.push_back(DescribeControl(AccessibleKind::Button, closeName, place(layout.close), true, true, false,
                                    false, false));
    return items;
}

bool SkinMessageBox::AccessibleDefaultAction(int index) {
    // Id 0 means nothing to do: the message, an index out of range, or the second button of a
    // one-button box.
    const int id = index == kFirstItem                   ? kBoxFirstButtonId
                   : index == kSecondItem && twoButtons_ ? kBoxSecondButtonId
                   : index == kCloseItem                 ? kBoxCloseId
                                                         : 0;
    if (id == 0)
        return false;
    // Later, not inside the reader's call: the box ends with it.
    ::PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return true;
}

int SkinMessageBox::LiveRepaintThreads() {
    return g_liveRepaintThreads.load();
}

// Has to run before RunModal, since Build hands these strings to the controls while the dialog is
// being initialised.
void SkinMessageBox::SetTexts(const std::wstring& title, const std::wstring& message,
                              const std::wstring& first, const std::wstring& second) {
    title_ = title;
    message_ = message;
    firstText_ = first;
    secondText_ = second;
}

int SkinMessageBox::OnInitDialog(HWND window) {
    CommonDlg::OnInitDialog(window);
    ::SetWindowTextW(window_, title_.c_str());  // not shown (no caption); names the box for the system
    // The controls and dpi_ have to be ready before repaint_.Start below, since OnPaint reads both
    // from the repaint thread.
    Build();
    accessible_ = new AccessibleWindow(window_, this);
    // A reader says the box and its focused button; a question is an alert too.
    NotifyAccessible(EVENT_OBJECT_FOCUS, window_,
                     keyboard_.Focused() == kBoxSecondButtonId ? kSecondItem + 1 : kFirstItem + 1);
    if (twoButtons_) {
        NotifyAccessible(EVENT_SYSTEM_ALERT, window_, kMessageItem + 1);
        ::MessageBeep(MB_ICONQUESTION);
    }
    // Without a thread the box still paints on WM_PAINT.
    const bool repainting = repaint_.Start(
        [this] {
            OnPaint();
            return kRepaintPeriodMs;
        },
        kRepaintPeriodMs);
    if (repainting)
        g_liveRepaintThreads.fetch_add(1);
    return 1;
}

void SkinMessageBox::Build() {
    const int dpi = dpi_ = GetDpiX();
    const BoxLayout layout = LayoutMessageBox(designWidth_, designHeight_, twoButtons_, smallIcon_ == 0);
    auto place = [dpi](const Rect& design) { return ScaleRectForDpi(design, dpi); };

    LOGFONTW face{};
    {
        ScopedWindowDC dc(window_);
        // A negative height asks for character height rather than cell height. The 14 pixels are
        // meant for 96 dpi, which also serves when no DC is available; at 144 dpi they become 21.
        face.lfHeight = -::MulDiv(kTextPixels, dc ? ::GetDeviceCaps(dc.Get(), LOGPIXELSY) : 96, 96);
    }
    wcscpy_s(face.lfFaceName, kBoxFace);
    font_.Set(::CreateFontIndirectW(&face));

    auto makeStatic = [&](const Rect& design) {
        const Rect r = place(design);
        auto control = std::make_unique<StaticCtrl>(window_, r.left, r.top, r.right, r.bottom);
        control->SetFont(font_.Get());
        return control;
    };
    auto makeButton = [&](const Rect& design, int id, int normal, int hover, int pressed) {
        const Rect r = place(design);
        auto control = std::make_unique<ButtonCtrlEx>(window_, r.left, r.top, r.right, r.bottom);
        control->SetFont(font_.Get());
        control->SetStateColors(kBoxTitleTextColour, kBoxTitleTextColour, kBoxTitleTextColour,
                                kBoxTitleTextColour);
        // The normal picture serves twice, for the first and the fourth state.
        HBITMAP normalBitmap = bitmaps_.GetForDpi(normal, dpi);
        control->SetStateBitmaps(normalBitmap, bitmaps_.GetForDpi(hover, dpi),
                                 bitmaps_.GetForDpi(pressed, dpi), normalBitmap);
        control->SetDrawBitmap(1);
        control->SetControlId(id);
        return control;
    };

    auto lock = controls_.Lock();
    auto title = makeStatic(layout.title);
    title->SetTextColor(kBoxTitleTextColour);
    title->SetTextFormat(DT_SINGLELINE | DT_VCENTER);
    title->SetText(title_.c_str());

    auto close = makeButton(layout.close, kBoxCloseId, IDB_BOX_CLOSE_NORMAL, IDB_BOX_CLOSE_HOVER,
                            IDB_BOX_CLOSE_PRESSED);

    auto icon = makeStatic(layout.icon);
    icon->SetStateBitmaps(bitmaps_.GetForDpi(smallIcon_ ? IDB_BOX_ICON : IDB_BOX_ICON_LARGE, dpi), nullptr,
                          nullptr, nullptr);
    icon->SetDrawBitmap(1);

    auto message = makeStatic(layout.message);
    message->SetTextColor(kBoxMessageTextColour);
    message->SetTextFormat(DT_WORDBREAK | DT_EDITCONTROL);
    message->SetText(message_.c_str());

    auto first = makeButton(layout.first, kBoxFirstButtonId, IDB_BOX_BUTTON_NORMAL, IDB_BOX_BUTTON_HOVER,
                            IDB_BOX_BUTTON_PRESSED);
    first->SetText(firstText_.c_str());
    auto second = makeButton(layout.second, kBoxSecondButtonId, IDB_BOX_BUTTON_NORMAL, IDB_BOX_BUTTON_HOVER,
                             IDB_BOX_BUTTON_PRESSED);
    second->SetText(secondText_.c_str());
    // The second button is built in both modes and merely hidden when there is one button, so the
    // box has the same six controls either way.
    second->SetVisible(twoButtons_);

    // Routing: close, first, second; painting: title, icon, message, then the buttons.
    controls_.Add(std::move(title), ControlHost::kPainted);
    controls_.Add(std::move(icon), ControlHost::kPainted);
    controls_.Add(std::move(message), ControlHost::kPainted);
    controls_.Add(std::move(close), ControlHost::kInteractive | ControlHost::kPainted);
    controls_.Add(std::move(first), ControlHost::kInteractive | ControlHost::kPainted);
    controls_.Add(std::move(second), ControlHost::kInteractive | ControlHost::kPainted);
}

// Reached from WM_CLOSE, WM_DESTROY and the destructor; the Running test keeps later calls from
// lowering the shared count a second time.
void SkinMessageBox::StopRepaint() {
    if (!repaint_.Running())
        return;
    repaint_.Stop();
    g_liveRepaintThreads.fetch_sub(1);
}

int SkinMessageBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    int routed = 0;
    if (controls_.HandleMouse(message, wParam, lParam, &routed))
        return routed;
    switch (message) {
        case WM_CLOSE:
            // 0: the system turns the close into IDCANCEL, which ends the box.
            StopRepaint();
            return 0;
        case WM_DESTROY:
            // However the box ends, its repaint thread is gone before the
            // window and the object are; a reader holding the accessible
            // object gets no more answers from it.
            StopRepaint();
            if (accessible_) {
                accessible_->Detach();
                accessible_ = nullptr;
            }
            return 0;
        case WM_GETOBJECT:
            return AnswerGetObject(accessible_, window_, wParam, lParam) ? 1 : 0;
        // Claims the background as erased, since OnPaint covers the whole client area itself; an
        // erase in between would flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            // The keys come here instead of being turned into IDOK and IDCANCEL,
            // which would end the box without an answer.
            ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS);
            // DWLP_MSGRESULT carries the actual answer; the 1 says only that the message was
            // handled.
            return 1;
        case WM_KEYDOWN:
            OnKeyDown(wParam, lParam);
            return 1;
        default:
            return 0;
    }
}

void SkinMessageBox::OnKeyDown(WPARAM key, LPARAM flags) {
    // Both values are gathered under the lock and acted on after it is released. The command leads
    // to StopRepaint, and the repaint thread may at that moment be waiting for the same lock in
    // OnPaint.
    int pressed = 0;
    int focused = 0;
    {
        auto lock = controls_.Lock();
        const int before = keyboard_.Focused();
        pressed = keyboard_.OnKey(static_cast<int>(key), (flags & kKeyRepeatBit) != 0);
        if (keyboard_.Focused() != before)
            focused = keyboard_.Focused();
    }
    if (focused != 0)
        NotifyAccessible(EVENT_OBJECT_FOCUS, window_,
                         focused == kBoxSecondButtonId ? kSecondItem + 1 : kFirstItem + 1);
    if (pressed != 0)
        ::SendMessageW(window_, WM_COMMAND, MAKEWPARAM(pressed, BN_CLICKED), 0);
}

int SkinMessageBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The IDCANCEL that follows the WM_CLOSE below is not one of the closing ids, so it goes to
    // the base class and doesn't overwrite the stored answer.
    if (!IsBoxClosingCommand(id))
        return CommonDlg::OnCommand(wParam, lParam);
    // Stored before the close is sent, so the answer is in place when the box ends. The first
    // button stores 1629, which QuestionResult hands on; the close button's 1612 becomes 1630
    // there.
    result_.store(id);
    ::SendMessageW(window_, WM_CLOSE, 0, 0);
    return 1;
}

void SkinMessageBox::OnPaint() {
    auto lock = controls_.Lock();
    HWND window = window_;
    ScopedWindowDC dc(window);
    if (!dc)
        return;
    RECT client{};
    ::GetClientRect(window, &client);
    if (!canvas_.Prepare(dc.Get(), client.right, client.bottom))
        return;
    const int dpi = dpi_;
    HDC paper = canvas_.Dc();
    FillSolid(paper, &client, kBoxBodyColour);
    const RECT title{0, 0, client.right, ScaleForDpi(kBoxTitleBandHeight, dpi)};
    FillSolid(paper, &title, kBoxTitleBandColour);
    const RECT bottom{0, client.bottom - ScaleForDpi(kBoxBottomBandHeight, dpi), client.right, client.bottom};
    FillSolid(paper, &bottom, kBoxBottomBandColour);
    ControlHost::PaintList(paper, controls_.Painted());
    if (keyboard_.MarkShown()) {
        const BoxLayout layout = LayoutMessageBox(designWidth_, designHeight_, twoButtons_, smallIcon_ == 0);
        RECT mark = ToRECT(
            ScaleRectForDpi(keyboard_.Focused() == kBoxSecondButtonId ? layout.second : layout.first, dpi));
        ::InflateRect(&mark, -3, -3);  // inside the button's art, on its face
        ::SetTextColor(paper, 0x000000);
        ::SetBkColor(paper, 0xFFFFFF);
        ::DrawFocusRect(paper, &mark);
    }
    canvas_.Present(dc.Get(), client);
    ++paintCount_;
}

}  // namespace lm
