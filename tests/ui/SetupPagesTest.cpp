// The setup window as data: the layout table (rectangles, ids, lists, start
// states), ShowPage's table, the keyboard's focus order and the pages'
// pictures with their fills (COLORREF values turned into pixels).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "SkinBitmaps.h"
#include "controller/SetupIds.h"
#include "ui/setup/KeyboardFocus.h"
#include "ui/setup/PageComposer.h"
#include "ui/setup/PageLooks.h"
#include "ui/setup/ProgressRing.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

using C = SetupControl;

// Inputs shared by the layout tests, chosen so that a value in the result can be traced back to
// the input it came from.
LayoutInputs EnglishInputs() {
    LayoutInputs inputs;
    // These are widths that show up in the rectangles below: 75 is AcceptCheck (44 to 119), 165
    // LicenseLink (119 to 284), 55 JoinProgramCheck (44 to 99), 320 ProgramLink (99 to 419) and
    // 240 InstallButton (191 to 431).
    inputs.metrics = {75, 165, 55, 320, 240};  // the English row
    // Twelve consecutive values, 0x100 to 0x10B, make every slot distinct, so a colour that lands
    // in the wrong state or the wrong array is noticed.
    for (size_t i = 0; i < 12; ++i)
        inputs.mainButton[i] = 0x100 + static_cast<uint32_t>(i);
    inputs.textColours = {0xE58C19, 0xBFBFBF, 0x373737, 0x373737};
    return inputs;
}

// Indexes the definitions by control, so that a test does not depend on their position. A later
// duplicate would overwrite an earlier one, and looking up an absent control with [] yields a
// default ControlDef instead of an error.
std::map<C, ControlDef> ByName(const std::vector<ControlDef>& defs) {
    std::map<C, ControlDef> named;
    for (const ControlDef& def : defs)
        named[def.control] = def;
    return named;
}

// The size and order checks come first because ByName would hide a duplicate; together they prove
// that each control is defined exactly once, at the index equal to its enum value.
TEST(SetupLayoutTest, ControlsSitWhereTheTableSays) {
    const std::vector<ControlDef> defs = SetupLayout(EnglishInputs());
    ASSERT_EQ(defs.size(), static_cast<size_t>(kSetupControlCount));
    // Enum order is the routing list, then the painting list.
    for (size_t i = 0; i < defs.size(); ++i)
        EXPECT_EQ(static_cast<size_t>(defs[i].control), i);

    struct Row {
        C control;
        Rect rect;
        int id;
        int key;
        bool visible;
    };
    // Rows whose top is 405 or more lie below the closed window, in the options panel, and start
    // hidden. A link begins where its check box ends, so a change to one text width moves its
    // neighbour: 44 + 75 = 119 is the left edge of LicenseLink. The controls that are just painted
    // have the command id -1.
    const Row rows[] = {
        {C::InstallButton, {191, 354, 431, 394}, kCmdInstallButton, 0, true},
        {C::CustomCheck, {474, 359, 609, 385}, kCmdCustomCheck, 1, true},
        {C::AcceptCheck, {44, 413, 119, 433}, kCmdAcceptCheck, 2, false},
        {C::LicenseLink, {119, 413, 284, 433}, kCmdLicenseLink, 3, false},
        {C::BrowseButton, {549, 448, 578, 474}, kCmdBrowseButton, -1, false},
        {C::DesktopShortcutCheck, {44, 484, 411, 504}, kCmdDesktopShortcutCheck, 4, false},
        {C::LaunchAfterInstallCheck, {44, 514, 411, 534}, kCmdLaunchAfterInstallCheck, 55, false},
        {C::JoinProgramCheck, {44, 544, 99, 564}, kCmdJoinProgramCheck, 7, false},
        {C::ProgramLink, {99, 544, 419, 564}, kCmdProgramLink, 8, false},
        {C::CloseButton, {600, 0, 617, 21}, kCmdCloseButton, -1, true},
        {C::MinimizeButton, {580, 0, 597, 21}, kCmdMinimizeButton, -1, true},
        {C::ProductImage, {156, 24, 467, 335}, -1, -1, true},
        {C::AutoStartText, {3, 311, 619, 348}, -1, -1, true},
        {C::LogoImage, {0, 0, 206, 45}, -1, -1, true},
        {C::LogoImageAlt, {0, 0, 206, 45}, -1, -1, false},
        {C::HeaderText, {13, 39, 413, 59}, -1, -1, false},
    };
    auto named = ByName(defs);
    for (const Row& row : rows) {
        const ControlDef& def = named[row.control];
        const int index = static_cast<int>(row.control);
        EXPECT_EQ(def.rect, row.rect) << index;
        EXPECT_EQ(def.commandId, row.id) << index;
        EXPECT_EQ(def.textKey, row.key) << index;
        EXPECT_EQ(def.visible, row.visible) << index;
    }
    // The folder edit is not among the definitions and has its own function. Its right edge, 549,
    // is BrowseButton's left edge, and both span 448 to 474, so the two must be moved together.
    EXPECT_EQ(PathEditRect(), (Rect{44, 448, 549, 474}));
}

TEST(SetupLayoutTest, LooksOfTheControls) {
    auto named = ByName(SetupLayout(EnglishInputs()));
    const ControlDef& install = named[C::InstallButton];
    EXPECT_EQ(install.font, (FontDef{20, true}));
    // The numbered colours of EnglishInputs show how the twelve values are split: text colours
    // start at 0, border colours at 4, and the last fill colour is number 11, four states for
    // each.
    EXPECT_EQ(install.textColours[0], 0x100u);
    EXPECT_EQ(install.borderColours[0], 0x104u);
    EXPECT_EQ(install.fillColours[3], 0x10Bu);
    EXPECT_EQ(install.borderWidth, 2);

    const ControlDef& custom = named[C::CustomCheck];
    EXPECT_EQ(custom.textColours[1], 0xB5651Du);
    EXPECT_EQ(custom.bitmaps[0], IDB_ARROW_DOWN);
    EXPECT_EQ(custom.checkedBitmaps[0], IDB_ARROW_UP);
    // Box positions are relative to the control, not to the window: CustomCheck starts at 474 and
    // is 135 wide, so the arrow at 121 sits near its right end, just past the 119 pixels of text.
    EXPECT_EQ(custom.box.x, 121);
    EXPECT_EQ(custom.textArea.width, 119);
    EXPECT_EQ(custom.placement, TextPlacement::Right);

    const ControlDef& accept = named[C::AcceptCheck];
    EXPECT_TRUE(accept.checked);
    EXPECT_EQ(accept.bitmaps[2], IDB_CHECK_ON);  // pressed shows the other state
    EXPECT_EQ(accept.checkedBitmaps[2], IDB_CHECK_OFF);
    // The text of a left-hand check box gets the control's width less 25 pixels: 75 - 25 = 50
    // here, and (411 - 44) - 25 = 342 for the desktop shortcut.
    EXPECT_EQ(accept.textArea.width, 50);
    EXPECT_EQ(named[C::DesktopShortcutCheck].textArea.width, 342);
    EXPECT_TRUE(named[C::LicenseLink].underlinedHover);
    EXPECT_EQ(named[C::LicenseLink].textColours[0], 0xB86A0Eu);
    EXPECT_EQ(named[C::AutoStartText].textColours[0], 0x373737u);
    EXPECT_EQ(named[C::AutoStartText].placement, TextPlacement::BottomWrapped);
    EXPECT_EQ(named[C::HeaderText].font, (FontDef{12, false}));
    EXPECT_EQ(named[C::LogoImage].bitmaps[0], IDB_LOGO);
    EXPECT_EQ(named[C::ProductImage].bitmaps[0], IDB_PRODUCT_PICTURE);
}

// One set of inputs is changed step by step, so the second layout still has joinProgram cleared
// when the silent run and the alternate logo are switched on.
TEST(SetupLayoutTest, RememberedOptionsSilentRunAndAlternateLogos) {
    LayoutInputs inputs = EnglishInputs();
    inputs.joinProgram = false;
    auto named = ByName(SetupLayout(inputs));
    // Clearing one option must leave the other two at the checked state that LayoutInputs gives
    // them by default.
    EXPECT_TRUE(named[C::DesktopShortcutCheck].checked);
    EXPECT_FALSE(named[C::JoinProgramCheck].checked);
    EXPECT_TRUE(named[C::LaunchAfterInstallCheck].checked);

    inputs.silent = true;
    inputs.alternateLogo = true;
    const std::vector<ControlDef> silent = SetupLayout(inputs);
    // A silent run leaves the panel's controls out of the list instead of hiding them, so the
    // index in this list can't be relied on to equal the enum value.
    for (const ControlDef& def : silent)
        EXPECT_FALSE(IsOptionsPanelControl(def.control)) << static_cast<int>(def.control);
    // The map must be rebuilt, since it still holds the definitions of the earlier layout.
    named = ByName(silent);
    EXPECT_FALSE(named[C::AutoStartText].visible);
    // The alternate logo changes the bitmaps of the same two controls; no other control takes
    // their place.
    EXPECT_EQ(named[C::LogoImage].bitmaps[0], IDB_LOGO_ALT);
    EXPECT_EQ(named[C::LogoImageAlt].bitmaps[0], IDB_LOGO_ALT_FINISH);
}

// LookOfPage describes changes, not a complete state: a control that a page doesn't mention keeps
// what the page before it left. The rows therefore list just the controls that a page shows or
// hides.
TEST(PageLooksTest, ShowPageTable) {
    using V = Visibility;
    struct Row {
        int page;
        bool finished;
        std::map<C, V> visibility;
        ButtonArt close;
        ButtonArt minimize;
        MainButtonLook main;
        int key;
        bool closesPanel;
    };
    // Page 1 appears twice because the finished flag changes one thing there: the close button
    // goes from shown to hidden. Page 7 stands for an unknown page number, which must change
    // nothing. A key of -1 goes with a main button that is kept as it is.
    const Row rows[] = {
        {0,
         false,
         {{C::CloseButton, V::Show},
          {C::MinimizeButton, V::Show},
          {C::InstallButton, V::Show},
          {C::LogoImage, V::Show},
          {C::ProductImage, V::Show},
          {C::LogoImageAlt, V::Hide},
          {C::HeaderText, V::Show},
          {C::CustomCheck, V::Show}},
         ButtonArt::Welcome,
         ButtonArt::Welcome,
         MainButtonLook::Button,
         0,
         true},
        {1,
         false,
         {{C::CloseButton, V::Show},
          {C::MinimizeButton, V::Hide},
          {C::InstallButton, V::Hide},
          {C::LogoImage, V::Hide},
          {C::LogoImageAlt, V::Hide},
          {C::ProductImage, V::Hide},
          {C::HeaderText, V::Hide},
          {C::AutoStartText, V::Hide}},
         ButtonArt::Welcome,
         ButtonArt::Keep,
         MainButtonLook::Keep,
         -1,
         false},
        {1,
         true,
         {{C::CloseButton, V::Hide},
          {C::MinimizeButton, V::Hide},
          {C::InstallButton, V::Hide},
          {C::LogoImage, V::Hide},
          {C::LogoImageAlt, V::Hide},
          {C::ProductImage, V::Hide},
          {C::HeaderText, V::Hide},
          {C::AutoStartText, V::Hide}},
         ButtonArt::Welcome,
         ButtonArt::Keep,
         MainButtonLook::Keep,
         -1,
         false},
        {2,
         true,
         {{C::CloseButton, V::Show},
          {C::MinimizeButton, V::Show},
          {C::InstallButton, V::Show},
          {C::LogoImageAlt, V::Show},
          {C::LogoImage, V::Hide},
          {C::ProductImage, V::Hide}},
         ButtonArt::Finish,
         ButtonArt::Finish,
         MainButtonLook::Link,
         9,
         false},
        {3,
         false,
         {{C::CloseButton, V::Show},
          {C::InstallButton, V::Show},
          {C::LogoImage, V::Show},
          {C::ProductImage, V::Show},
          {C::LogoImageAlt, V::Hide}},
         ButtonArt::Welcome,
         ButtonArt::Keep,
         MainButtonLook::Button,
         14,
         false},
        {7, false, {}, ButtonArt::Keep, ButtonArt::Keep, MainButtonLook::Keep, -1, false},
    };
    for (const Row& row : rows) {
        const PageLook look = LookOfPage(row.page, row.finished);
        // Going through every control, not just the listed ones, also catches a page that touches
        // a control it should leave alone.
        for (int i = 0; i < kSetupControlCount; ++i) {
            const auto found = row.visibility.find(static_cast<C>(i));
            const V expected = found == row.visibility.end() ? V::Keep : found->second;
            EXPECT_EQ(look.Of(static_cast<C>(i)), expected) << "page " << row.page << " control " << i;
        }
        EXPECT_EQ(look.closeArt, row.close) << row.page;
        EXPECT_EQ(look.minimizeArt, row.minimize) << row.page;
        EXPECT_EQ(look.mainButton, row.main) << row.page;
        EXPECT_EQ(look.mainButtonKey, row.key) << row.page;
        EXPECT_EQ(look.closeOptionsPanel, row.closesPanel) << row.page;
    }
    // The finish page's link is 100 pixels wider on each side, as an absolute rectangle.
    EXPECT_EQ(MainButtonRect(240, false), (Rect{191, 354, 431, 394}));
    // Both rectangles are centred in the 622-pixel window: (622 - 240) / 2 = 191, and with 200
    // pixels more (622 - 440) / 2 = 91.
    EXPECT_EQ(MainButtonRect(240, true), (Rect{91, 354, 531, 394}));
}

TEST(KeyboardFocusTest, KeysMeanWhatAnInstallerUserExpects) {
    // Auto-repeat is ignored for the keys that act, so holding Return can't press the button again
    // and again; Tab just moves the focus and may repeat. Shift is set for Tab alone, where it
    // reverses the direction.
    const struct {
        int key;
        bool shift;
        bool repeat;
        KeyAction action;
    } cases[] = {
        {kKeyReturn, false, false, KeyAction::PressMainButton},
        {kKeyEscape, false, false, KeyAction::Close},
        {kKeyTab, false, false, KeyAction::FocusNext},
        {kKeyTab, true, false, KeyAction::FocusPrevious},
        {kKeyTab, false, true, KeyAction::FocusNext},  // a held Tab walks on
        {kKeySpace, false, false, KeyAction::Activate},
        {kKeySpace, false, true, KeyAction::None},  // a held Space toggles a box once
        {kKeyReturn, false, true, KeyAction::None},
        {kKeyEscape, false, true, KeyAction::None},
        {'A', false, false, KeyAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionForKey(c.key, c.shift, c.repeat), c.action)
            << c.key << " " << c.shift << " " << c.repeat;
}

// Which controls can take the focus on a page, in routing order.
std::vector<bool> Focusable(std::initializer_list<C> controls) {
    // The list has a slot for each interactive control and the write below is unchecked, so pass
    // controls of the routing part of the enum; a painted one such as LogoImage would land past
    // the end.
    std::vector<bool> focusable(kInteractiveControlCount, false);
    for (C control : controls)
        focusable[static_cast<size_t>(control)] = true;
    return focusable;
}

// Each case lists the stops of successive Tab presses. The forward lists end with their first
// control again, to prove the wrap-around.
TEST(KeyboardFocusTest, TabFollowsTheRoutingOrderOverWhatCanBePressed) {
    struct Case {
        const char* name;
        std::vector<bool> focusable;
        bool backwards;
        std::vector<C> visits;
    };
    const std::vector<bool> welcome =
        Focusable({C::InstallButton, C::CustomCheck, C::CloseButton, C::MinimizeButton});
    const std::vector<bool> panel =
        Focusable({C::InstallButton, C::CustomCheck, C::AcceptCheck, C::LicenseLink, C::BrowseButton,
                   C::DesktopShortcutCheck, C::LaunchAfterInstallCheck, C::JoinProgramCheck, C::ProgramLink,
                   C::CloseButton, C::MinimizeButton});
    // With no focus yet, a forward move starts at the first usable control and a backward one at
    // the last. A control that can't be pressed is skipped, even in first place, and a lone
    // control gets the focus again and again.
    const Case cases[] = {
        {"welcome",
         welcome,
         false,
         {C::InstallButton, C::CustomCheck, C::CloseButton, C::MinimizeButton, C::InstallButton}},
        {"welcome backwards", welcome, true, {C::MinimizeButton, C::CloseButton, C::CustomCheck}},
        {"panel open",
         panel,
         false,
         {C::InstallButton, C::CustomCheck, C::AcceptCheck, C::LicenseLink, C::BrowseButton,
          C::DesktopShortcutCheck, C::LaunchAfterInstallCheck, C::JoinProgramCheck, C::ProgramLink,
          C::CloseButton, C::MinimizeButton, C::InstallButton}},
        {"install disabled",
         Focusable({C::CustomCheck, C::AcceptCheck, C::CloseButton}),
         false,
         {C::CustomCheck, C::AcceptCheck, C::CloseButton, C::CustomCheck}},
        {"progress page", Focusable({C::CloseButton}), false, {C::CloseButton, C::CloseButton}},
    };
    for (const Case& c : cases) {
        // A new object for each case, because Move goes on from the position that the previous
        // call left.
        KeyboardFocus focus;
        EXPECT_EQ(focus.Marked(c.focusable), -1) << c.name;  // no mark before the first Tab
        for (C expected : c.visits)
            EXPECT_EQ(focus.Move(c.focusable, c.backwards), static_cast<int>(expected)) << c.name;
    }
}

// The mark and the position are separate: the mark can vanish while the position stays for the
// next Tab.
TEST(KeyboardFocusTest, MarkGoesWithTheMouseAndWithItsControl) {
    KeyboardFocus focus;
    const std::vector<bool> welcome = Focusable({C::InstallButton, C::CustomCheck, C::CloseButton});
    EXPECT_EQ(focus.Move(welcome, false), static_cast<int>(C::InstallButton));
    EXPECT_EQ(focus.Move(welcome, false), static_cast<int>(C::CustomCheck));
    // Hiding drops the mark and not the position, so the next move reaches CloseButton, the third
    // control, and doesn't start over at InstallButton.
    focus.Hide();
    EXPECT_EQ(focus.Marked(welcome), -1);
    EXPECT_EQ(focus.Move(welcome, false), static_cast<int>(C::CloseButton));  // goes on where it was
    // Marked checks the position against the list it is given, so a mark on CloseButton isn't
    // reported when that control can't take the focus.
    EXPECT_EQ(focus.Marked(Focusable({C::InstallButton})), -1);               // its control went away
    // With nothing to focus, Move must report -1 instead of searching for ever.
    EXPECT_EQ(focus.Move(Focusable({}), false), -1);
}

// Every source picture is one flat colour of its own, so a single pixel of the composed page tells
// which picture, or which fill, it came from.
class PageComposerTest : public ::testing::Test {
protected:
    PageComposerTest() {
        // The set holds pointers to the fixture's own members, so it is valid just as long as the
        // fixture.
        pictures_.welcome = &welcome_;
        pictures_.finish = &finish_;
        pictures_.product = &product_;
        pictures_.ringed = &ringed_;
        pictures_.failed = &failed_;
    }
    PixelBuffer welcome_{kSetupWidth, kSetupHeight, 0xEEEEEE};
    PixelBuffer finish_{kSetupWidth, kSetupHeight, 0x3399FF};
    PixelBuffer product_{kPictureSize, kPictureSize, 0x000001};
    PixelBuffer ringed_{kPictureSize, kPictureSize, 0x000002};
    PixelBuffer failed_{kPictureSize, kPictureSize, 0x000003};
    PagePictures pictures_;
    // Starts empty: the composers give it its size, and a test can reuse it for several pages.
    PixelBuffer out_;
};

// The window fills with COLORREF values (0x00BBGGRR): the bottom band 0xFDFBF7
// and the panel 0xFFFEFC are the pixels 0xF7FBFD and 0xFCFEFF.
TEST_F(PageComposerTest, WelcomePageWithAndWithoutThePanel) {
    // The height and the panel flag are separate arguments and must agree: 405 + 175 = 580 with
    // the panel open.
    ComposeWelcomePage(out_, kSetupHeight + kOptionsPanelHeight, pictures_, true);
    // Stops the test here if the height is wrong, as the reads below go down to row 579.
    ASSERT_EQ(out_.Height(), 580);  // the picture is as high as the window, not 405
    EXPECT_EQ(out_.At(10, 100), 0xEEEEEEu);
    // The band is the last 67 rows of the closed window: 405 - 67 = 338 is its first row, and 337
    // still shows the picture.
    EXPECT_EQ(out_.At(10, kSetupHeight - 67), 0xF7FBFDu);
    EXPECT_EQ(out_.At(10, kSetupHeight - 68), 0xEEEEEEu);
    EXPECT_EQ(out_.At(10, kSetupHeight), 0xFCFEFFu);
    EXPECT_EQ(out_.At(621, 579), 0xFCFEFFu);

    // The same buffer must shrink from 580 rows back to 405 when the panel closes.
    ComposeWelcomePage(out_, kSetupHeight, pictures_, false);
    EXPECT_EQ(out_.Height(), kSetupHeight);
    EXPECT_EQ(out_.At(621, 404), 0xF7FBFDu);
}

TEST_F(PageComposerTest, OtherPages) {
    ComposeFinishPage(out_, kSetupHeight, pictures_);
    EXPECT_EQ(out_.At(10, 100), 0x3399FFu);
    EXPECT_EQ(out_.At(10, 380), 0xF7FBFDu);

    // This page stands on white, not on the welcome picture, and has the band at the bottom.
    ComposeFailurePage(out_, kSetupHeight, pictures_);
    EXPECT_EQ(out_.At(10, 100), 0xFFFFFFu);
    EXPECT_EQ(out_.At(kPictureX, kPictureY), 0x000003u);
    EXPECT_EQ(out_.At(10, 380), 0xF7FBFDu);
    // The message's card covers the picture: white inside a light border.
    EXPECT_EQ(out_.At(kPictureX + 100, kFailureTextRect.top + 40), 0xFFFFFFu);
    // The border constant is a COLORREF, so it is converted before it is compared with a pixel.
    EXPECT_EQ(out_.At(kPictureX + 100, kFailureTextRect.top), RgbFromColorRef(kFailureCardBorderColour));
    // The rectangle's bottom is exclusive: this row is already the picture again.
    EXPECT_EQ(out_.At(kPictureX + 100, kFailureTextRect.bottom), 0x000003u);

    // At 100 % the ringed picture covers the plain one completely, so even its top-left corner has
    // the ringed colour.
    ComposeProgressPage(out_, kSetupHeight, pictures_, 100);  // no band on the progress page
    EXPECT_EQ(out_.At(10, 380), 0xEEEEEEu);
    EXPECT_EQ(out_.At(kPictureX, kPictureY), 0x000002u);

    const PixelBuffer frame(kSetupWidth, kSetupHeight, 0x42237E);
    // The frame is as large as the window and takes the place of the whole page.
    ComposeAnimationPage(out_, kSetupHeight, frame);
    EXPECT_EQ(out_.At(300, 300), 0x42237Eu);

    PagePictures none;
    // The buffer still holds the animation frame from above, so white here also proves that the
    // composer clears old pixels when it has no picture to draw.
    ComposeFinishPage(out_, kSetupHeight, none);  // a missing bitmap leaves white
    EXPECT_EQ(out_.At(10, 100), 0xFFFFFFu);

    // High contrast: one colour all over, at the height asked for.
    ComposePlainPage(out_, kSetupHeight + kOptionsPanelHeight, 0x000000);
    EXPECT_EQ(out_.Height(), kSetupHeight + kOptionsPanelHeight);
    EXPECT_EQ(out_.At(10, 100), 0x000000u);
    EXPECT_EQ(out_.At(621, 579), 0x000000u);
}

}  // namespace
}  // namespace lm
