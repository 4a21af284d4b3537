#include "ui/setup/SetupLayout.h"

#include "SkinBitmaps.h"
#include "controller/SetupIds.h"

namespace lm {

namespace {

constexpr int W = kSetupWidth;
constexpr int H = kSetupHeight;

constexpr FontSpec kText14{14, false};
constexpr FontSpec kText12{12, false};
constexpr FontSpec kButton20pt{20, true};

constexpr uint32_t kOptionText = 0x777777;
constexpr uint32_t kLinkColour = 0xE58C19;

ControlSpec Spec(SetupControl control, ControlKind kind, const Rect& rect) {
    ControlSpec spec;
    spec.control = control;
    spec.kind = kind;
    spec.rect = rect;
    return spec;
}

ControlSpec WindowButton(SetupControl control, const Rect& rect, int normal, int hover, int pressed, int id) {
    ControlSpec spec = Spec(control, ControlKind::BitmapButton, rect);
    spec.bitmaps = {normal, hover, pressed, normal};
    spec.commandId = id;
    return spec;
}

// A check box of the options panel: the box at (0, 3), the text 20 pixels in.
ControlSpec OptionCheck(SetupControl control, const Rect& rect, int textKey, int textWidth, int id,
                        bool checked) {
    ControlSpec spec = Spec(control, ControlKind::CheckBox, rect);
    spec.textKey = textKey;
    spec.font = kText14;
    spec.placement = TextPlacement::Left;
    spec.textColours = {kOptionText, kOptionText, kOptionText, kOptionText};
    spec.bitmaps = {IDB_CHECK_OFF, IDB_CHECK_OFF_HOVER, IDB_CHECK_ON, IDB_CHECK_OFF};
    spec.checkedBitmaps = {IDB_CHECK_ON, IDB_CHECK_ON_HOVER, IDB_CHECK_OFF, IDB_CHECK_ON};
    spec.box = {0, 3, 14, 14};
    spec.textArea = {20, 0, textWidth, 20};
    spec.commandId = id;
    spec.visible = false;
    spec.checked = checked;
    return spec;
}

ControlSpec PanelLink(SetupControl control, const Rect& rect, int textKey, int id) {
    ControlSpec spec = Spec(control, ControlKind::Link, rect);
    spec.textKey = textKey;
    spec.font = kText14;
    spec.underlinedHover = true;
    spec.placement = TextPlacement::Left;
    spec.textColours = {kLinkColour, kLinkColour, kLinkColour, kLinkColour};
    spec.commandId = id;
    spec.visible = false;
    return spec;
}

ControlSpec Picture(SetupControl control, const Rect& rect, int bitmap, bool visible) {
    ControlSpec spec = Spec(control, ControlKind::Picture, rect);
    spec.bitmaps = {bitmap, 0, 0, 0};
    spec.visible = visible;
    return spec;
}

}  // namespace

Rect MainButtonRect(int buttonWidth, bool asLink) {
    const int left = (W - buttonWidth) / 2;
    const int widen = asLink ? 100 : 0;
    return {left - widen, H - 51, left + buttonWidth + widen, H - 11};
}

Rect PathEditRect() {
    return {44, H + 43, 549, H + 69};
}

bool IsOptionsPanelControl(SetupControl control) {
    switch (control) {
        case SetupControl::AcceptCheck:
        case SetupControl::LicenseLink:
        case SetupControl::BrowseButton:
        case SetupControl::DesktopShortcutCheck:
        case SetupControl::LaunchAfterInstallCheck:
        case SetupControl::JoinProgramCheck:
        case SetupControl::ProgramLink:
            return true;
        default:
            return false;
    }
}

std::vector<ControlSpec> SetupLayout(const LayoutInputs& in) {
    const int m0 = in.metrics[0];
    const int m1 = in.metrics[1];
    const int m2 = in.metrics[2];
    const int m3 = in.metrics[3];
    const int m4 = in.metrics[4];
    std::vector<ControlSpec> specs;

    ControlSpec install =
        Spec(SetupControl::InstallButton, ControlKind::ColourButton, MainButtonRect(m4, false));
    install.textKey = 0;
    install.font = kButton20pt;
    install.textColours = {in.mainButton[0], in.mainButton[1], in.mainButton[2], in.mainButton[3]};
    install.borderColours = {in.mainButton[4], in.mainButton[5], in.mainButton[6], in.mainButton[7]};
    install.fillColours = {in.mainButton[8], in.mainButton[9], in.mainButton[10], in.mainButton[11]};
    install.borderWidth = 2;
    install.commandId = kCmdInstallButton;
    specs.push_back(install);

    ControlSpec custom =
        Spec(SetupControl::CustomCheck, ControlKind::CheckBox, {W - 148, H - 46, W - 13, H - 20});
    custom.textKey = 1;
    custom.font = kText14;
    custom.placement = TextPlacement::Right;
    custom.textColours = {0xCEC0A3, 0xE3A378, 0xE3A378, 0xCCCBC2};
    custom.bitmaps = {IDB_ARROW_DOWN, IDB_ARROW_DOWN_HOVER, IDB_ARROW_DOWN_HOVER, IDB_ARROW_DOWN};
    custom.checkedBitmaps = {IDB_ARROW_UP, IDB_ARROW_UP_HOVER, IDB_ARROW_UP_HOVER, IDB_ARROW_UP};
    const int customWidth = custom.rect.Width();
    custom.box = {customWidth - 14, 9, 14, 8};
    custom.textArea = {0, 0, customWidth - 16, custom.rect.Height()};
    custom.commandId = kCmdCustomCheck;
    specs.push_back(custom);

    if (!in.silent) {
        specs.push_back(OptionCheck(SetupControl::AcceptCheck, {44, H + 8, 44 + m0, H + 28}, 2, m0 - 25,
                                    kCmdAcceptCheck, in.acceptChecked));
        specs.push_back(
            PanelLink(SetupControl::LicenseLink, {44 + m0, H + 8, 44 + m0 + m1, H + 28}, 3, kCmdLicenseLink));
        ControlSpec browse =
            WindowButton(SetupControl::BrowseButton, {549, H + 43, 578, H + 69}, IDB_FOLDER_NORMAL,
                         IDB_FOLDER_HOVER, IDB_FOLDER_PRESSED, kCmdBrowseButton);
        browse.visible = false;
        specs.push_back(browse);
        const Rect desktop{44, H + 79, W / 2 + 100, H + 99};
        specs.push_back(OptionCheck(SetupControl::DesktopShortcutCheck, desktop, 4, desktop.Width() - 25,
                                    kCmdDesktopShortcutCheck, in.desktopShortcut));
        const Rect launch{44, H + 109, W / 2 + 100, H + 129};
        specs.push_back(OptionCheck(SetupControl::LaunchAfterInstallCheck, launch, 55, launch.Width() - 25,
                                    kCmdLaunchAfterInstallCheck, in.launchAfterInstall));
        const Rect join{44, H + 139, 44 + m2, H + 159};
        specs.push_back(OptionCheck(SetupControl::JoinProgramCheck, join, 7, join.Width() - 25,
                                    kCmdJoinProgramCheck, in.joinProgram));
        specs.push_back(PanelLink(SetupControl::ProgramLink, {44 + m2, H + 139, 44 + m2 + m3, H + 159}, 8,
                                  kCmdProgramLink));
    }

    specs.push_back(WindowButton(SetupControl::CloseButton, {W - 22, 0, W - 5, 21}, IDB_CLOSE_NORMAL,
                                 IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, kCmdCloseButton));
    specs.push_back(WindowButton(SetupControl::MinimizeButton, {W - 42, 0, W - 25, 21}, IDB_MINIMISE_NORMAL,
                                 IDB_MINIMISE_HOVER, IDB_MINIMISE_PRESSED, kCmdMinimizeButton));

    specs.push_back(Picture(SetupControl::ProductImage, {156, 24, 467, 335}, IDB_PRODUCT_PICTURE, true));

    ControlSpec countdown = Spec(SetupControl::AutoStartText, ControlKind::Text, {3, H - 94, W - 3, H - 57});
    countdown.font = kText14;
    countdown.placement = TextPlacement::BottomWrapped;
    countdown.textColours = {in.textColours[2], in.textColours[2], in.textColours[2], in.textColours[2]};
    countdown.visible = !in.silent;
    specs.push_back(countdown);

    specs.push_back(
        Picture(SetupControl::LogoImage, {0, 0, 206, 45}, in.alternateLogo ? IDB_LOGO_ALT : IDB_LOGO, true));
    specs.push_back(Picture(SetupControl::LogoImageAlt, {0, 0, 206, 45},
                            in.alternateLogo ? IDB_LOGO_ALT_FINISH : IDB_LOGO_FINISH, false));

    ControlSpec header = Spec(SetupControl::HeaderText, ControlKind::Text, {13, 39, 413, 59});
    header.font = kText12;
    header.placement = TextPlacement::Left;
    header.textColours = {in.textColours[1], in.textColours[1], in.textColours[1], in.textColours[1]};
    header.visible = false;
    specs.push_back(header);
    return specs;
}

}  // namespace lm
