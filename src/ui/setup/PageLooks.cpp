#include "ui/setup/PageLooks.h"

#include "controller/SetupIds.h"

namespace lm {

namespace {

constexpr Visibility K = Visibility::Keep;
constexpr Visibility S = Visibility::Show;
constexpr Visibility H = Visibility::Hide;

// The controls a page changes; the others keep what they have.
constexpr SetupControl kColumns[] = {
    SetupControl::CloseButton, SetupControl::MinimizeButton, SetupControl::InstallButton,
    SetupControl::LogoImage,   SetupControl::ProductImage,   SetupControl::LogoImageAlt,
    SetupControl::HeaderText,  SetupControl::CustomCheck,    SetupControl::AutoStartText,
};
constexpr size_t kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

struct PageRow {
    int page;
    Visibility shown[kColumnCount];  // in kColumns' order
    ButtonArt closeArt;
    ButtonArt minimizeArt;
    MainButtonLook mainButton;
    int mainButtonKey;
    bool closeOptionsPanel;
};

// clang-format off
constexpr PageRow kRows[] = {
    //              close min install logo product logoAlt header custom countdown
    {kWelcomePage,  {S,   S,  S,      S,   S,      H,      S,     S,     K},
     ButtonArt::Welcome, ButtonArt::Welcome, MainButtonLook::Button, 0,  true},
    // The close button goes once the download has finished (LookOfPage).
    {kProgressPage, {S,   H,  H,      H,   H,      H,      H,     K,     H},
     ButtonArt::Welcome, ButtonArt::Keep,    MainButtonLook::Keep,   -1, false},
    {kFinishPage,   {S,   S,  S,      H,   H,      S,      K,     K,     K},
     ButtonArt::Finish,  ButtonArt::Finish,  MainButtonLook::Link,   9,  false},
    {kFailurePage,  {S,   K,  S,      S,   S,      H,      K,     K,     K},
     ButtonArt::Welcome, ButtonArt::Keep,    MainButtonLook::Button, 14, false},
};
// clang-format on

}  // namespace

PageLook LookOfPage(int page, bool downloadFinished) {
    PageLook look;
    look.visibility.fill(Visibility::Keep);
    for (const PageRow& row : kRows) {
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
