/*
 * Turns language metrics, skin colours and start choices into an ordered table of control
 * definitions. Small builders fill in what each kind of control shares; SetupLayout adds
 * positions, text keys and command ids. Nothing is drawn or kept here: BuildPages in
 * SetupPages_win.cpp walks the vector once and creates one control per entry, in the order of
 * SetupControl. MainButtonRect and IsOptionsPanelControl are also needed after the build, to
 * restyle the main button and to open or close the panel.
 */
#include "ui/setup/SetupLayout.h"

#include "SkinBitmaps.h"
#include "controller/SetupIds.h"

namespace lm {

namespace {

// H, 405, is also the top edge of the options panel: rectangles at H plus something lie below the
// closed window.
constexpr int W = kSetupWidth;
constexpr int H = kSetupHeight;

constexpr FontDef kText14{14, false};
constexpr FontDef kText12{12, false};
constexpr FontDef kButton20pt{20, true};

// Texts of the options panel and "Custom": dark enough for 4.5 : 1 on their bands.
constexpr uint32_t kOptionText = 0x707070;
constexpr uint32_t kLinkColour = 0xB86A0E;

ControlDef Def(SetupControl control, ControlKind kind, const Rect& rect) {
    ControlDef def;
    def.control = control;
    def.kind = kind;
    def.rect = rect;
    return def;
}

ControlDef WindowButton(SetupControl control, const Rect& rect, int normal, int hover, int pressed, int id) {
    ControlDef def = Def(control, ControlKind::BitmapButton, rect);
    def.bitmaps = {normal, hover, pressed, normal};
    def.commandId = id;
    return def;
}

// A check box of the options panel: the box at (0, 3), the text 20 pixels in.
ControlDef OptionCheck(SetupControl control, const Rect& rect, int textKey, int textWidth, int id,
                       bool checked) {
    ControlDef def = Def(control, ControlKind::CheckBox, rect);
    def.textKey = textKey;
    def.font = kText14;
    def.placement = TextPlacement::Left;
    def.textColours = {kOptionText, kOptionText, kOptionText, kOptionText};
    // The third entry is the pressed state and shows the opposite mark, so holding the mouse down
    // previews the toggled box. Keep the two sets mirrored when changing either.
    def.bitmaps = {IDB_CHECK_OFF, IDB_CHECK_OFF_HOVER, IDB_CHECK_ON, IDB_CHECK_OFF};
    def.checkedBitmaps = {IDB_CHECK_ON, IDB_CHECK_ON_HOVER, IDB_CHECK_OFF, IDB_CHECK_ON};
    def.box = {0, 3, 14, 14};
    def.textArea = {20, 0, textWidth, 20};
    def.commandId = id;
    def.visible = false;
    def.checked = checked;
    return def;
}

ControlDef PanelLink(SetupControl control, const Rect& rect, int textKey, int id) {
    ControlDef def = Def(control, ControlKind::Link, rect);
    def.textKey = textKey;
    def.font = kText14;
    def.underlinedHover = true;
    def.placement = TextPlacement::Left;
    def.textColours = {kLinkColour, kLinkColour, kLinkColour, kLinkColour};
    def.commandId = id;
    def.visible = false;
    return def;
}

ControlDef Picture(SetupControl control, const Rect& rect, int bitmap, bool visible) {
    ControlDef def = Def(control, ControlKind::Picture, rect);
    def.bitmaps = {bitmap, 0, 0, 0};
    def.visible = visible;
    return def;
}

}  // namespace

// Centred on the window's width. A buttonWidth of 200 gives left = (622 - 200) / 2 = 211 and the
// rectangle 211, 354, 411, 394; as a link it becomes 111, 354, 511, 394, with the same centre and
// height.
Rect MainButtonRect(int buttonWidth, bool asLink) {
    const int left = (W - buttonWidth) / 2;
    const int widen = asLink ? 100 : 0;
    return {left - widen, H - 51, left + buttonWidth + widen, H - 11};
}

// The right edge, 549, and the vertical span match BrowseButton in SetupLayout, so the edit and
// the folder button meet without a gap. Change both together.
Rect PathEditRect() {
    return {44, H + 43, 549, H + 69};
}

// ShowOptionsPanel shows or hides exactly these controls, so a new panel control has to be listed
// here too. The folder edit is a system window without a SetupControl value and is handled
// separately there.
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

std::vector<ControlDef> SetupLayout(const LayoutInputs& in) {
    const int m0 = in.metrics[0];
    const int m1 = in.metrics[1];
    const int m2 = in.metrics[2];
    const int m3 = in.metrics[3];
    const int m4 = in.metrics[4];
    std::vector<ControlDef> defs;

    ControlDef install =
        Def(SetupControl::InstallButton, ControlKind::ColourButton, MainButtonRect(m4, false));
    install.textKey = 0;
    install.font = kButton20pt;
    install.textColours = {in.mainButton[0], in.mainButton[1], in.mainButton[2], in.mainButton[3]};
    install.borderColours = {in.mainButton[4], in.mainButton[5], in.mainButton[6], in.mainButton[7]};
    install.fillColours = {in.mainButton[8], in.mainButton[9], in.mainButton[10], in.mainButton[11]};
    install.borderWidth = 2;
    install.commandId = kCmdInstallButton;
    defs.push_back(install);

    ControlDef custom =
        Def(SetupControl::CustomCheck, ControlKind::CheckBox, {W - 148, H - 46, W - 13, H - 20});
    custom.textKey = 1;
    custom.font = kText14;
    custom.placement = TextPlacement::Right;
    custom.textColours = {0x8A6A3C, 0xB5651D, 0xB5651D, 0xCCCBC2};
    custom.bitmaps = {IDB_ARROW_DOWN, IDB_ARROW_DOWN_HOVER, IDB_ARROW_DOWN_HOVER, IDB_ARROW_DOWN};
    custom.checkedBitmaps = {IDB_ARROW_UP, IDB_ARROW_UP_HOVER, IDB_ARROW_UP_HOVER, IDB_ARROW_UP};
    const int customWidth = custom.rect.Width();
    // The rectangle is 135 wide and 26 high, so the arrow starts at 121 and is centred by 9 + 8 +
    // 9 = 26. The text area ends at 119, which leaves 2 pixels before the arrow.
    custom.box = {customWidth - 14, 9, 14, 8};
    custom.textArea = {0, 0, customWidth - 16, custom.rect.Height()};
    custom.commandId = kCmdCustomCheck;
    defs.push_back(custom);

    if (!in.silent) {
        // The box ends at 44 + m0, where the licence link starts, so the two form one row. With m0
        // = 200 the link begins at 244, and the text area, 175 wide from 20, stops 5 pixels short
        // of it.
        defs.push_back(OptionCheck(SetupControl::AcceptCheck, {44, H + 8, 44 + m0, H + 28}, 2, m0 - 25,
                                   kCmdAcceptCheck, in.acceptChecked));
        defs.push_back(
            PanelLink(SetupControl::LicenseLink, {44 + m0, H + 8, 44 + m0 + m1, H + 28}, 3, kCmdLicenseLink));
        ControlDef browse =
            WindowButton(SetupControl::BrowseButton, {549, H + 43, 578, H + 69}, IDB_FOLDER_NORMAL,
                         IDB_FOLDER_HOVER, IDB_FOLDER_PRESSED, kCmdBrowseButton);
        browse.visible = false;
        defs.push_back(browse);
        const Rect desktop{44, H + 79, W / 2 + 100, H + 99};
        defs.push_back(OptionCheck(SetupControl::DesktopShortcutCheck, desktop, 4, desktop.Width() - 25,
                                   kCmdDesktopShortcutCheck, in.desktopShortcut));
        const Rect launch{44, H + 109, W / 2 + 100, H + 129};
        defs.push_back(OptionCheck(SetupControl::LaunchAfterInstallCheck, launch, 55, launch.Width() - 25,
                                   kCmdLaunchAfterInstallCheck, in.launchAfterInstall));
        const Rect join{44, H + 139, 44 + m2, H + 159};
        defs.push_back(OptionCheck(SetupControl::JoinProgramCheck, join, 7, join.Width() - 25,
                                   kCmdJoinProgramCheck, in.joinProgram));
        defs.push_back(PanelLink(SetupControl::ProgramLink, {44 + m2, H + 139, 44 + m2 + m3, H + 159}, 8,
                                 kCmdProgramLink));
    }

    defs.push_back(WindowButton(SetupControl::CloseButton, {W - 22, 0, W - 5, 21}, IDB_CLOSE_NORMAL,
                                IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, kCmdCloseButton));
    defs.push_back(WindowButton(SetupControl::MinimizeButton, {W - 42, 0, W - 25, 21}, IDB_MINIMISE_NORMAL,
                                IDB_MINIMISE_HOVER, IDB_MINIMISE_PRESSED, kCmdMinimizeButton));

    defs.push_back(Picture(SetupControl::ProductImage, {156, 24, 467, 335}, IDB_PRODUCT_PICTURE, true));

    // Spans y 311 to 348 and overlaps the product picture, which reaches down to 335. It has to
    // follow the picture in painting order for the text to stay on top.
    ControlDef countdown = Def(SetupControl::AutoStartText, ControlKind::Text, {3, H - 94, W - 3, H - 57});
    countdown.font = kText14;
    countdown.placement = TextPlacement::BottomWrapped;
    countdown.textColours = {in.textColours[2], in.textColours[2], in.textColours[2], in.textColours[2]};
    countdown.visible = !in.silent;
    defs.push_back(countdown);

    defs.push_back(
        Picture(SetupControl::LogoImage, {0, 0, 206, 45}, in.alternateLogo ? IDB_LOGO_ALT : IDB_LOGO, true));
    // Shares the rectangle of LogoImage and starts hidden, because the two would cover each other
    // if both were visible.
    defs.push_back(Picture(SetupControl::LogoImageAlt, {0, 0, 206, 45},
                           in.alternateLogo ? IDB_LOGO_ALT_FINISH : IDB_LOGO_FINISH, false));

    ControlDef header = Def(SetupControl::HeaderText, ControlKind::Text, {13, 39, 413, 59});
    header.font = kText12;
    header.placement = TextPlacement::Left;
    header.textColours = {in.textColours[1], in.textColours[1], in.textColours[1], in.textColours[1]};
    // Hidden until SetHeaderText gives it a non-empty text.
    header.visible = false;
    defs.push_back(header);
    return defs;
}

}  // namespace lm
