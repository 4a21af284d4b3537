// The setup window's controls as data: where each one sits, its texts, fonts,
// colours, bitmaps, command id, lists and start state, for the welcome page,
// its options panel and the pages that reuse them. The window builds its drawn
// controls from this table; tests read it without a window. Rectangles are
// design pixels (96 DPI); colours are COLORREF (0x00BBGGRR), because GDI draws
// the controls.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/kit/Geometry.h"

namespace lm {

// Design size of the window (client pixels at 96 DPI) and the options panel below it.
constexpr int kSetupWidth = 622;
constexpr int kSetupHeight = 405;
constexpr int kOptionsPanelHeight = 175;
// The bottom band every page but the progress page paints, and the panel's fill (COLORREF).
constexpr int kBottomBandHeight = 67;
constexpr uint32_t kBottomBandColour = 0xFDFBF7;
constexpr uint32_t kPanelColour = 0xFFFEFC;

// The controls, in the window's two lists: first the interactive list in
// mouse-routing order (also the keyboard's focus order), then the painted
// (static) list in painting order.
enum class SetupControl : int {
    InstallButton,
    CustomCheck,
    AcceptCheck,
    LicenseLink,
    BrowseButton,
    DesktopShortcutCheck,
    LaunchAfterInstallCheck,
    JoinProgramCheck,
    ProgramLink,
    CloseButton,
    MinimizeButton,
    ProductImage,
    AutoStartText,
    LogoImage,
    LogoImageAlt,
    HeaderText,
};
constexpr int kSetupControlCount = 16;
constexpr int kInteractiveControlCount = 11;  // InstallButton .. MinimizeButton

enum class ControlKind {
    ColourButton,  // ButtonColorCtrlEx
    BitmapButton,  // ButtonCtrlEx with state bitmaps
    Link,          // HyLinkCtrlEx
    CheckBox,      // CheckButtonCtrlEx
    Picture,       // StaticCtrl with a bitmap
    Text,          // StaticCtrl with a text
};

// Text placement inside a control (the window turns it into DrawText flags).
enum class TextPlacement {
    Centred,        // one line, centred both ways
    Left,           // one line, vertically centred
    Right,          // one line, vertically centred, right-aligned
    BottomWrapped,  // centred, at the bottom, word-wrapped
};

// A font: `size` pixels, or points when `points`; size 0 means none.
struct FontDef {
    int size = 0;
    bool points = false;
    bool operator==(const FontDef& other) const { return size == other.size && points == other.points; }
};

// x, y, width, height relative to the control's top-left.
struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ControlDef {
    SetupControl control = SetupControl::InstallButton;
    ControlKind kind = ControlKind::Text;
    Rect rect;
    int textKey = -1;  // string key; -1: no text (or one set later)
    FontDef font;
    bool underlinedHover = false;  // links: the hover font is the font underlined
    TextPlacement placement = TextPlacement::Centred;
    std::array<uint32_t, 4> textColours{};  // normal, hover, pressed, disabled (COLORREF)
    std::array<int, 4> bitmaps{};           // resource ids; 0 none
    std::array<int, 4> checkedBitmaps{};
    std::array<uint32_t, 4> borderColours{};
    std::array<uint32_t, 4> fillColours{};
    int borderWidth = 0;
    Place box;       // check boxes: where the box bitmap goes
    Place textArea;  // check boxes: where the text goes
    int commandId = -1;
    bool visible = true;
    bool checked = false;
};

// Where the failure page's message is drawn: on a white card with this border (COLORREF).
constexpr Rect kFailureTextRect{30, 104, kSetupWidth - 30, 184};
constexpr uint32_t kFailureCardBorderColour = 0xD7D7D7;

// What the layout depends on besides the design size.
struct LayoutInputs {
    std::array<int, 5> metrics{};           // M0..M4 of the language
    std::array<uint32_t, 12> mainButton{};  // four text, four border, four fill colours
    std::array<uint32_t, 4> textColours{};  // the profile's text colours 0..3
    bool silent = false;                    // no options panel, no countdown text
    bool alternateLogo = false;             // logos 187/188 instead of 138/139
    bool desktopShortcut = true;
    bool joinProgram = true;
    bool acceptChecked = true;
    bool launchAfterInstall = true;
};

// The controls of the window in enum order; the options panel's controls are
// missing in a silent run.
std::vector<ControlDef> SetupLayout(const LayoutInputs& inputs);

// Where the system edit of the install folder sits (below the design height).
Rect PathEditRect();

// The main button's two looks: the button of the welcome and failure pages
// and the text-only link of the finish page (100 pixels wider on each side).
Rect MainButtonRect(int buttonWidth, bool asLink);
constexpr std::array<uint32_t, 4> kFinishLinkColours = {0xBF5300, 0x8200C8, 0xBF5300, 0xD7D7D7};

// The controls of the options panel.
bool IsOptionsPanelControl(SetupControl control);

}  // namespace lm
