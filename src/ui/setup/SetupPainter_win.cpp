// The setup window's painters: each page is composed into the working picture
// at design size (PageComposer), turned into the off-screen canvas, given its
// texts and controls with GDI, and copied to the window in one go. One paint
// at a time: the window's thread (WM_PAINT) and the repaint thread both paint
// under the control lock, which also guards the canvas and the working
// picture. The figures of the download come made from the progress model.
#include "BuildSettings.h"
#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"
#include "ui/kit/WinGeometry_win.h"
#include "ui/setup/InfoViewDlg_win.h"
#include "ui/setup/SetupDlg_win.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {

constexpr int W = kSetupWidth;
constexpr int H = kSetupHeight;
constexpr COLORREF kPercentColour = 0xFFFFFF;

}  // namespace

PagePictures SetupDlg::Pictures(int page) const {
    // Only the pictures the page shows: each is inflated when first shown, so
    // the welcome page does not wait for the others.
    PagePictures pictures;
    switch (page) {
        case kWelcomePage:
            pictures.welcome = &welcome_.Pixels();
            break;
        case kProgressPage:
            pictures.welcome = &welcome_.Pixels();
            pictures.product = &product_.Pixels();
            pictures.ringed = &ringed_.Pixels();
            break;
        case kFinishPage:
            pictures.finish = &finish_.Pixels();
            break;
        case kFailurePage:
            pictures.failed = &failed_.Pixels();
            break;
        default:
            break;
    }
    return pictures;
}

void SetupDlg::OnPaint() {
    if (!logic_ || !built_)
        return;
    auto lock = controls_.Lock();
    HWND window = window_;
    ScopedWindowDC dc(window);
    if (!dc)
        return;
    const int height = pageHeight_.load();
    if (!canvas_.Prepare(dc.Get(), W, height))
        return;
    const uint32_t now = platform::TickCount();
    const ProgressSnapshot progress = logic_->RefreshProgress(now);
    switch (progress.page) {
        case kWelcomePage:
            PaintWelcome(height);
            break;
        case kProgressPage:
            if (progress.downloadFinished)
                PaintAnimation(progress, height);
            else
                PaintProgress(progress, height, now);
            break;
        case kFinishPage:
            PaintFinish(height);
            break;
        case kFailurePage:
            PaintFailure(progress, height);
            break;
        default:
            return;
    }
    PaintFocusMark();
    Present(dc.Get());
    ++paintCount_;
    if (progress.page == kProgressPage)
        NotifyProgressValue(ShownPercent(progress), now);
}

void SetupDlg::Present(HDC target) {
    // The system edit of the options panel is never painted over.
    if (pathEdit_ && ::IsWindowVisible(pathEdit_)) {
        RECT edit{};
        ::GetWindowRect(pathEdit_, &edit);
        ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&edit), 2);
        ::ExcludeClipRect(target, edit.left, edit.top, edit.right, edit.bottom);
    }
    canvas_.PresentScaled(target, ScaleForDpi(W, dpi_), ScaleForDpi(pageHeight_.load(), dpi_));
}

void SetupDlg::DrawLabel(const std::wstring& text, const Rect& rect, UINT format, HFONT font,
                         COLORREF colour) {
    HDC paper = canvas_.Dc();
    RECT place = ToRECT(rect);
    ScopedSelectObject selected(paper, font);
    ::SetBkMode(paper, TRANSPARENT);
    ::SetTextColor(paper, colour);
    ::DrawTextW(paper, text.c_str(), -1, &place, format);
}

void SetupDlg::PaintControls(const std::vector<SetupControl>& list) {
    for (SetupControl which : list) {
        CommonCtrl* control = Control(which);
        if (control && control->IsVisible())
            control->Paint(canvas_.Dc());
    }
}

void SetupDlg::PaintWelcome(int height) {
    if (PlainPages())
        FillPlainPage(height);
    else
        ComposeWelcomePage(working_, height, Pictures(kWelcomePage), panelOpen_);
    workingIsFrame_ = false;
    canvas_.Load(working_);
    ControlHost::PaintList(canvas_.Dc(), controls_.Painted());
    // Also the controls a user can press: the main button, Custom, the panel
    // and the window buttons.
    ControlHost::PaintList(canvas_.Dc(), controls_.Interactive());
}

void SetupDlg::PaintFinish(int height) {
    if (PlainPages())
        FillPlainPage(height);
    else
        ComposeFinishPage(working_, height, Pictures(kFinishPage));
    workingIsFrame_ = false;
    canvas_.Load(working_);
    ControlHost::PaintList(canvas_.Dc(), controls_.Painted());
    ControlHost::PaintList(canvas_.Dc(), controls_.Interactive());
}

std::wstring SetupDlg::FailureText(const ProgressSnapshot& progress) {
    // A failed installation has a text of its own: its download was fine.
    const int key = progress.failure == FailureKind::Install ? kInstallFailedTextKey : kFailureTextKey;
    return ReplaceAll(GetString(key), platform::AnsiToWide(LUMETRA_VENDOR_HOST),
                      platform::AnsiToWide(GetProductConfig()->GetDisplayDomain()));
}

void SetupDlg::PaintFailure(const ProgressSnapshot& progress, int height) {
    if (PlainPages())
        FillPlainPage(height);
    else
        ComposeFailurePage(working_, height, Pictures(kFailurePage));
    workingIsFrame_ = false;
    canvas_.Load(working_);
    // Several lines in some languages: the text block is centred on its card
    // by measuring it (DT_VCENTER works on single lines only).
    const std::wstring text = FailureText(progress);
    const UINT format = DT_WORDBREAK | DT_CENTER;
    Rect place = kFailureTextRect;
    {
        RECT measured = ToRECT(place);
        ScopedSelectObject selected(canvas_.Dc(), textFont_.Get());
        ::DrawTextW(canvas_.Dc(), text.c_str(), -1, &measured, format | DT_CALCRECT);
        const int spare = place.Height() - (measured.bottom - measured.top);
        if (spare > 0)
            place.top += spare / 2;
    }
    DrawLabel(text, place, format, textFont_.Get(), LabelColour(textColours_[3]));
    PaintControls({SetupControl::InstallButton, SetupControl::CloseButton});
}

void SetupDlg::PaintProgress(const ProgressSnapshot& progress, int height, uint32_t now) {
    if (PlainPages())
        FillPlainPage(height);
    else
        ComposeProgressPage(working_, height, Pictures(kProgressPage), progress.downloadPercent);
    workingIsFrame_ = false;
    canvas_.Load(working_);
    if (PlainPages())
        DrawSystemBar(progress.downloadPercent * 10);

    // The table is copied only for an open info view: this runs every 10 ms.
    DownloadInfo transfers;
    if (InfoViewOpen() && logic_->Transfers(&transfers))
        FeedInfoView(transfers, now);
    const ProgressReadout& readout = progress.readout;
    const COLORREF colour = LabelColour(textColours_[0]);
    HFONT font = textFont_.Get();
    if (readout.numbers) {
        DrawLabel(platform::AnsiToWide(readout.speedText), {20, H - 47, 120, H - 27},
                  DT_SINGLELINE | DT_VCENTER, font, colour);
        DrawLabel(platform::AnsiToWide(readout.percentText), {W - 120, H - 47, W - 20, H - 27},
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT, font, colour);
        DrawLabel(GetString(readout.statusKey), {W / 2 - 150, H - 47, W / 2 + 150, H - 27},
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER, font, colour);
        if (progress.secondsLeft >= 0)
            DrawLabel(TimeLeftText(GetString(kTimeLeftKey), progress.secondsLeft), {20, H - 27, W / 2, H - 7},
                      DT_SINGLELINE | DT_VCENTER, font, colour);
    } else {
        DrawLabel(GetString(readout.statusKey), {40, H - 47, W - 40, H - 27},
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER, font, colour);
    }
    PaintControls({SetupControl::CloseButton});
}

void SetupDlg::PaintAnimation(const ProgressSnapshot& progress, int height) {
    const PixelBuffer* frame = exchange_ ? exchange_->Ready() : nullptr;
    if (PlainPages()) {
        if (frame)
            exchange_->Consume();  // the animation thread goes on; its frames are not shown
        FillPlainPage(height);
    } else if (frame) {
        ComposeAnimationPage(working_, height, *frame);
        exchange_->Consume();
        workingIsFrame_ = true;
    } else if (!workingIsFrame_ || working_.Height() != height) {
        // No frame yet: the picture the animation starts from.
        ComposeProgressPage(working_, height, Pictures(kProgressPage), 0);
    }
    canvas_.Load(working_);
    if (PlainPages())
        DrawSystemBar(progress.phase == kPhaseDone ? 1000 : static_cast<int>(progress.installPermille));
    if (progress.phase == kPhaseInstalling) {
        const std::wstring percent = platform::AnsiToWide(StrFormat("%d%%", ShownPercent(progress)));
        DrawLabel(percent, {W / 2 - 50, H - 80, W / 2 + 50, H - 20}, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                  largeFont_.Get(), LabelColour(kPercentColour));
    }
    ControlHost::PaintList(canvas_.Dc(), controls_.Painted());
}

void SetupDlg::PaintFocusMark() {
    const int marked = focus_.Marked(Focusable());
    if (marked < 0)
        return;
    RECT mark = ToRECT(Control(static_cast<SetupControl>(marked))->GetBounds()->Get());
    ::InflateRect(&mark, 2, 2);
    ::SetTextColor(canvas_.Dc(), PlainPages() ? systemLook_.windowText : 0x000000);
    ::SetBkColor(canvas_.Dc(), PlainPages() ? systemLook_.window : 0xFFFFFF);
    ::DrawFocusRect(canvas_.Dc(), &mark);
}

}  // namespace lm
