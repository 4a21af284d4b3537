#include "ui/setup/PageLooks.h"

#include "controller/SetupIds.h"

namespace lm {

namespace {

void Set(PageLook& look, SetupControl control, Visibility visibility) {
    look.visibility[static_cast<size_t>(control)] = visibility;
}

}  // namespace

PageLook LookOfPage(int page, bool downloadFinished) {
    PageLook look;
    look.visibility.fill(Visibility::Keep);
    switch (page) {
        case kWelcomePage:
            Set(look, SetupControl::CloseButton, Visibility::Show);
            Set(look, SetupControl::MinimizeButton, Visibility::Show);
            Set(look, SetupControl::InstallButton, Visibility::Show);
            Set(look, SetupControl::LogoImage, Visibility::Show);
            Set(look, SetupControl::ProductImage, Visibility::Show);
            Set(look, SetupControl::LogoImageAlt, Visibility::Hide);
            Set(look, SetupControl::HeaderText, Visibility::Show);
            Set(look, SetupControl::CustomCheck, Visibility::Show);
            look.closeArt = ButtonArt::Welcome;
            look.minimizeArt = ButtonArt::Welcome;
            look.mainButton = MainButtonLook::Button;
            look.mainButtonKey = 0;
            look.closeOptionsPanel = true;
            break;
        case kProgressPage:
            Set(look, SetupControl::CloseButton, downloadFinished ? Visibility::Hide : Visibility::Show);
            Set(look, SetupControl::MinimizeButton, Visibility::Hide);
            Set(look, SetupControl::InstallButton, Visibility::Hide);
            Set(look, SetupControl::LogoImage, Visibility::Hide);
            Set(look, SetupControl::LogoImageAlt, Visibility::Hide);
            Set(look, SetupControl::ProductImage, Visibility::Hide);
            Set(look, SetupControl::HeaderText, Visibility::Hide);
            Set(look, SetupControl::AutoStartText, Visibility::Hide);
            look.closeArt = ButtonArt::Welcome;
            break;
        case kFinishPage:
            Set(look, SetupControl::CloseButton, Visibility::Show);
            Set(look, SetupControl::MinimizeButton, Visibility::Show);
            Set(look, SetupControl::InstallButton, Visibility::Show);
            Set(look, SetupControl::LogoImageAlt, Visibility::Show);
            Set(look, SetupControl::LogoImage, Visibility::Hide);
            Set(look, SetupControl::ProductImage, Visibility::Hide);
            look.closeArt = ButtonArt::Finish;
            look.minimizeArt = ButtonArt::Finish;
            look.mainButton = MainButtonLook::Link;
            look.mainButtonKey = 9;
            break;
        case kFailurePage:
            Set(look, SetupControl::CloseButton, Visibility::Show);
            Set(look, SetupControl::InstallButton, Visibility::Show);
            Set(look, SetupControl::LogoImage, Visibility::Show);
            Set(look, SetupControl::ProductImage, Visibility::Show);
            Set(look, SetupControl::LogoImageAlt, Visibility::Hide);
            look.closeArt = ButtonArt::Welcome;
            look.mainButton = MainButtonLook::Button;
            look.mainButtonKey = 14;
            break;
        default:
            break;
    }
    return look;
}

}  // namespace lm
