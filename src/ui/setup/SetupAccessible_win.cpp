// The setup window as a screen reader meets it: one item per control the
// page draws (in the keyboard's order, then the texts), the folder field, the
// progress and the failure text; the events that tell a reader what changed.
#include <windows.h>

#include "controller/SetupIds.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"
#include "ui/kit/DialogRules.h"
#include "ui/setup/AccessibleNames.h"
#include "ui/setup/SetupDlg_win.h"

namespace lm {

namespace {

// Items after the controls: the folder field, the progress, the page's message.
constexpr int kFolderItem = kSetupControlCount;
constexpr int kProgressItem = kSetupControlCount + 1;
constexpr int kMessageItem = kSetupControlCount + 2;

constexpr uint32_t kValueEventPeriodMs = 1000;

AccessibleKind KindOf(SetupControl control) {
    switch (control) {
        case SetupControl::CustomCheck:
        case SetupControl::AcceptCheck:
        case SetupControl::DesktopShortcutCheck:
        case SetupControl::LaunchAfterInstallCheck:
        case SetupControl::JoinProgramCheck:
            return AccessibleKind::CheckBox;
        case SetupControl::LicenseLink:
        case SetupControl::ProgramLink:
            return AccessibleKind::Link;
        case SetupControl::InstallButton:
        case SetupControl::BrowseButton:
        case SetupControl::CloseButton:
        case SetupControl::MinimizeButton:
            return AccessibleKind::Button;
        default:
            return AccessibleKind::Text;
    }
}

// The name of a control that is only a picture, else its own text.
std::wstring NameOf(SetupControl control, const std::wstring& text) {
    const std::string language = GetLanguageCode();
    switch (control) {
        case SetupControl::CloseButton:
            return AccessibleLabelText(AccessibleLabel::Close, language);
        case SetupControl::MinimizeButton:
            return AccessibleLabelText(AccessibleLabel::Minimize, language);
        case SetupControl::BrowseButton:
            return AccessibleLabelText(AccessibleLabel::Browse, language);
        case SetupControl::CustomCheck:
            return text.empty() ? GetString(kCustomKey) : text;
        default:
            return text;
    }
}

}  // namespace

std::vector<AccessibleItem> SetupDlg::AccessibleItems() {
    std::vector<AccessibleItem> items;
    const ProgressSnapshot progress = logic_ ? logic_->Progress() : ProgressSnapshot{};
    // The folder field is a system window: read before the control lock is
    // taken (its text comes by a message to the window's thread).
    AccessibleItem folder;
    folder.role = kRoleEditableText;
    folder.name = AccessibleLabelText(AccessibleLabel::InstallFolder, GetLanguageCode());
    const bool editFocused = pathEdit_ && ::GetFocus() == pathEdit_;
    if (pathEdit_ && ::IsWindowVisible(pathEdit_)) {
        RECT edit{};
        ::GetWindowRect(pathEdit_, &edit);
        ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&edit), 2);
        folder.bounds = {edit.left, edit.top, edit.right, edit.bottom};
        const int length = ::GetWindowTextLengthW(pathEdit_);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        ::GetWindowTextW(pathEdit_, text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        folder.value = text;
        folder.state = kStateFocusable | (editFocused ? kStateFocused : 0);
        folder.defaultAction = L"Focus";
    } else {
        folder.state = kStateInvisible;
    }

    auto lock = controls_.Lock();
    const int marked = focus_.Marked(Focusable());
    auto place = [this](const Rect& design) { return ScaleRectForDpi(design, dpi_); };
    for (int i = 0; i < kSetupControlCount; ++i) {
        const auto which = static_cast<SetupControl>(i);
        const CommonCtrl* control = byName_[static_cast<size_t>(i)];
        const AccessibleKind kind = KindOf(which);
        const bool isPicture = which == SetupControl::ProductImage || which == SetupControl::LogoImage ||
                               which == SetupControl::LogoImageAlt;
        if (!control || isPicture) {
            items.push_back(DescribeControl(kind, {}, {}, false, false, false, false, false));
            continue;  // kept as an invisible place, so that child ids stay put
        }
        const auto* box = dynamic_cast<const CheckButtonCtrlEx*>(control);
        const bool visible =
            control->IsVisible() && !(kind == AccessibleKind::Text && control->GetText().empty());
        items.push_back(DescribeControl(
            kind, NameOf(which, control->GetText()),
            place(const_cast<CommonCtrl*>(control)->GetBounds()->Get()), visible, control->IsEnabled(),
            box && box->IsChecked() != 0, i == marked,
            which == SetupControl::InstallButton && (marked < 0 || marked == i) && !editFocused));
    }

    // The folder field (a system edit), while the options panel shows it.
    items.push_back(folder);

    // The progress: the ring's percent while downloading, the installer's after.
    AccessibleItem bar;
    bar.role = kRoleProgressBar;
    // The status line under the ring names it, once the download's figures were renewed.
    bar.name = progress.readout.statusKey != 0
                   ? GetString(progress.readout.statusKey)
                   : AccessibleLabelText(AccessibleLabel::Progress, GetLanguageCode());
    bar.state = kStateReadOnly;
    if (progress.page == kProgressPage) {
        bar.value = PercentValue(ShownPercent(progress));
        bar.bounds = place({0, 0, kSetupWidth, kSetupHeight});
    } else {
        bar.state |= kStateInvisible;
    }
    items.push_back(bar);

    // What the failure page says (drawn across the picture, not a control).
    AccessibleItem message;
    message.role = kRoleStaticText;
    message.state = kStateReadOnly;
    if (progress.page == kFailurePage) {
        message.name = FailureText(progress);
        message.bounds = place(kFailureTextRect);
    } else {
        message.state |= kStateInvisible;
    }
    items.push_back(message);
    return items;
}

std::wstring SetupDlg::AccessibleName() {
    const int length = ::GetWindowTextLengthW(window_);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window_, title.data(), length + 1);
    title.resize(static_cast<size_t>(length));
    return title;
}

long SetupDlg::AccessibleRole() {
    return kRoleClient;
}

bool SetupDlg::AccessibleDefaultAction(int index) {
    if (index == kFolderItem) {
        if (!pathEdit_ || !::IsWindowVisible(pathEdit_))
            return false;
        ::PostMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pathEdit_), TRUE);
        return true;
    }
    if (index < 0 || index >= kSetupControlCount)
        return false;
    Notification notification;
    {
        auto lock = controls_.Lock();
        CommonCtrl* target = byName_[static_cast<size_t>(index)];
        if (!target || !target->IsVisible() || !target->IsEnabled() ||
            KindOf(static_cast<SetupControl>(index)) == AccessibleKind::Text)
            return false;
        notification = target->GetNotification();
    }
    // Later, not inside the reader's call: the command may open a box.
    ::PostMessageW(window_, WM_COMMAND, static_cast<WPARAM>(notification.wParam),
                   static_cast<LPARAM>(notification.lParam));
    return true;
}

void SetupDlg::NotifyFocusMark(int marked) {
    if (window_ && marked >= 0)
        NotifyAccessible(EVENT_OBJECT_FOCUS, window_, marked + 1);
}

void SetupDlg::NotifyPageShown(int page) {
    if (!window_)
        return;
    NotifyAccessible(EVENT_OBJECT_REORDER, window_, 0);
    NotifyAccessible(EVENT_OBJECT_NAMECHANGE, window_, static_cast<int>(SetupControl::InstallButton) + 1);
    if (page == kFailurePage) {
        NotifyAccessible(EVENT_OBJECT_SHOW, window_, kMessageItem + 1);
        NotifyAccessible(EVENT_SYSTEM_ALERT, window_, kMessageItem + 1);
    } else if (page == kProgressPage) {
        NotifyAccessible(EVENT_OBJECT_SHOW, window_, kProgressItem + 1);
    }
}

void SetupDlg::NotifyProgressValue(int percent, uint32_t now) {
    // At most once a second, and only when the value changed.
    if (!window_ || percent == lastValuePercent_ || now - lastValueTick_ < kValueEventPeriodMs)
        return;
    lastValuePercent_ = percent;
    lastValueTick_ = now;
    NotifyAccessible(EVENT_OBJECT_VALUECHANGE, window_, kProgressItem + 1);
}

}  // namespace lm
