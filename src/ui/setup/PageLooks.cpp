#include "ui/setup/PageLooks.h"

#include "controller/SetupIds.h"

namespace lm {

namespace {

// Short names for the table (no single letters: the unity build shares this scope).
constexpr Visibility kKeep = Visibility::Keep;
constexpr Visibility kShow = Visibility::Show;
constexpr Visibility kHide = Visibility::Hide;

// The controls a page changes; the others keep what they have.
constexpr SetupControl kColumns[] = {
    SetupControl::CloseButton, SetupControl::MinimizeButton, SetupControl::InstallButton,
    SetupControl::LogoImage,   SetupControl::ProductImage,   SetupControl::LogoImageAlt,
    SetupControl::HeaderText,  SetupControl::CustomCheck,    SetupControl::AutoStartText,
};
constexpr size_t kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

struct PageLookRow {
    int page;
    Visibility shown[kColumnCount];  // in kColumns' order
    ButtonArt closeArt;
    ButtonArt minimizeArt;
    MainButtonLook mainButton;
    int mainButtonKey;
    bool closeOptionsPanel;
};

// clang-format off
constexpr PageLookRow kPageLookRows[] = {
    //              close, minimise, install, logo, product, logo (finish), header, Custom, countdown
    {kWelcomePage,  {kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow, kKeep},
     ButtonArt::Welcome, ButtonArt::Welcome, MainButtonLook::Button, 0,  true},
    // The close button goes once the download has finished (LookOfPage).
    {kProgressPage, {kShow, kHide, kHide, kHide, kHide, kHide, kHide, kKeep, kHide},
     ButtonArt::Welcome, ButtonArt::Keep,    MainButtonLook::Keep,   -1, false},
    {kFinishPage,   {kShow, kShow, kShow, kHide, kHide, kShow, kKeep, kKeep, kKeep},
     ButtonArt::Finish,  ButtonArt::Finish,  MainButtonLook::Link,   9,  false},
    {kFailurePage,  {kShow, kKeep, kShow, kShow, kShow, kHide, kKeep, kKeep, kKeep},
     ButtonArt::Welcome, ButtonArt::Keep,    MainButtonLook::Button, 14, false},
};
// clang-format on

}  // namespace

PageLook LookOfPage(int page, bool downloadFinished) {
    PageLook look;
    look.visibility.fill(Visibility::Keep);
    for (const PageLookRow& row : kPageLookRows) {
        if (row.page != page)
            continue;
        for (size_t i = 0; i < kColumnCount; ++i)
            look.visibility[static_cast<size_t>(kColumns[i])] = row.shown[i];
        look.closeArt = row.closeArt;
        look.minimizeArt = row.minimizeArt;
        look.mainButton = row.mainButton;
        look.mainButtonKey = row.mainButtonKey;
        look.closeOptionsPanel = row.closeOptionsPanel;
        if (page == kProgressPage && downloadFinished)
            look.visibility[static_cast<size_t>(SetupControl::CloseButton)] = Visibility::Hide;
    }
    return look;
}

}  // namespace lm
