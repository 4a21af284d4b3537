// The drawn controls under Wine, painted into an off-screen picture
// pre-filled with magenta and checked by sampled pixels.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "SkinBitmaps.h"
#include "WinUiTestSupport.h"
#include "system/WinHandles.h"
#include "ui/kit/BMData_win.h"
#include "ui/kit/ButtonCtrls_win.h"
#include "ui/kit/CheckButtonCtrls_win.h"
#include "ui/kit/StaticCtrl_win.h"

namespace lm {
namespace {

// Painted under each control, so a pixel still magenta is one the control left alone.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr uint32_t kMagentaPixel = 0xFF00FF;  // the same in both orders

// A test sets up a control, has Paint draw it into a fresh picture and then samples pixels, either
// at fixed points or by counting a colour. The fonts and bitmaps are members, so they outlive the
// controls, which are locals of the test bodies.
class ControlsWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        LOGFONTW face{};
        // A negative height asks for the character height, not the cell height, so a line comes
        // out taller than 14 pixels. Tests that need the line height measure it.
        face.lfHeight = -14;
        face.lfQuality = NONANTIALIASED_QUALITY;  // text pixels in exactly the text colour
        wcscpy_s(face.lfFaceName, L"DejaVu Sans");
        font_.Set(::CreateFontIndirectW(&face));
        face.lfUnderline = TRUE;
        underlined_.Set(::CreateFontIndirectW(&face));
    }
    // The control painted into a 200 x 100 magenta picture.
    PixelBuffer Paint(CommonCtrl& control) {
        // A new canvas for each call, so nothing from an earlier paint can be counted again.
        OffscreenCanvas canvas;
        EXPECT_TRUE(canvas.Prepare(nullptr, 200, 100));
        const RECT all{0, 0, 200, 100};
        control.FillSolid(canvas.Dc(), &all, kMagenta);
        control.Paint(canvas.Dc());
        return canvas.Read();
    }
    static int Count(const PixelBuffer& picture, uint32_t pixel) {
        int n = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                n += picture.At(x, y) == pixel ? 1 : 0;
        return n;
    }
    // The expected pixel, read from a newly loaded copy of the bitmap. A failed load is reported
    // and an empty picture gives 0 instead of an access outside it.
    static uint32_t SkinPixel(int id, int x, int y) {
        BMData bitmap;
        EXPECT_EQ(bitmap.Load(id), 1) << id;
        return bitmap.Pixels().Empty() ? 0 : bitmap.Pixels().At(x, y);
    }

    ScopedFont font_;
    ScopedFont underlined_;
    SkinBitmaps bitmaps_;
};

TEST_F(ControlsWinTest, ButtonShowsTheBitmapAndTextColourOfItsState) {
    ButtonCtrlEx button(nullptr, 10, 10, 110, 42);
    // The last slot, for the disabled state, gets the normal bitmap again, so that step is told
    // from the normal one by its text colour alone.
    button.SetStateBitmaps(bitmaps_.Get(IDB_BOX_BUTTON_NORMAL), bitmaps_.Get(IDB_BOX_BUTTON_HOVER),
                           bitmaps_.Get(IDB_BOX_BUTTON_PRESSED), bitmaps_.Get(IDB_BOX_BUTTON_NORMAL));
    button.SetDrawBitmap(1);
    button.SetFont(font_.Get());
    button.SetText(L"OK");
    // Colours are given as 0x00BBGGRR in the order normal, hover, pressed, disabled, while pixels
    // read back as 0x00RRGGBB. The normal colour 0x0000FE is therefore found as 0xFE0000.
    button.SetStateColors(0x0000FE, 0x00FE00, 0xFE0000, 0x808080);
    struct Step {
        const char* name;
        std::function<void()> action;
        int bitmap;
        uint32_t textPixel;  // the state colour as a pixel (0x00RRGGBB)
    };
    // The steps share one button and build on each other: the press comes while it is hovered, and
    // the disabling while it is pressed. Their order matters.
    const Step steps[] = {
        {"normal", [] {}, IDB_BOX_BUTTON_NORMAL, 0xFE0000},
        {"hover", [&] { button.OnMouseMove(60, 20); }, IDB_BOX_BUTTON_HOVER, 0x00FE00},
        {"pressed", [&] { button.OnLButtonDown(60, 20); }, IDB_BOX_BUTTON_PRESSED, 0x0000FE},
        {"disabled", [&] { button.SetEnabled(false); }, IDB_BOX_BUTTON_NORMAL, 0x808080},
    };
    for (const Step& step : steps) {
        step.action();
        const PixelBuffer picture = Paint(button);
        // The button starts at (10, 10), so picture point (12, 12) is bitmap point (2, 2), in the
        // corner and away from the text.
        EXPECT_EQ(picture.At(12, 12), SkinPixel(step.bitmap, 2, 2)) << step.name;
        EXPECT_EQ(picture.At(9, 12), kMagentaPixel) << step.name;  // nothing outside the bounds
        EXPECT_GT(Count(picture, step.textPixel), 10) << step.name;
    }
    const RECT text = button.GetTextRect();
    EXPECT_EQ(text.left, 10);
    EXPECT_EQ(text.bottom, 42);
}

TEST_F(ControlsWinTest, ColourButtonWithBlackBorderAndFillDrawsOnlyItsText) {
    ButtonColorCtrlEx button(nullptr, 10, 10, 110, 42);
    button.SetFont(font_.Get());
    button.SetText(L"Wg");
    button.SetStateColors(0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF);
    PixelBuffer picture = Paint(button);
    const int text = Count(picture, 0xFF0000);
    EXPECT_GT(text, 10);
    // All 20000 pixels are either untouched magenta or text, so neither border nor face was drawn.
    EXPECT_EQ(Count(picture, kMagentaPixel) + text, 200 * 100);

    // Only the first colour of each set is given, as the button stays in its normal state. Blue
    // 0xFF0000 reads back as pixel 0x0000FF.
    button.SetBorderColors(0xFF0000, 0, 0, 0);  // blue border
    button.SetFillColors(0x00FF00, 0, 0, 0);    // green face
    // With bounds from 10 to 110 and a border of 2, columns 10 and 11 are border and 12 is the
    // first of the face. On the right, 107 is still face and 109 is border; the rows work the same
    // way up to 42.
    button.SetBorderWidth(2);
    picture = Paint(button);
    EXPECT_EQ(picture.At(11, 11), 0x0000FFu);
    EXPECT_EQ(picture.At(12, 12), 0x00FF00u);
    EXPECT_EQ(picture.At(107, 39), 0x00FF00u);
    EXPECT_EQ(picture.At(109, 41), 0x0000FFu);
}

// A wrapped text two lines high in a box three lines high starts half a line lower.
TEST_F(ControlsWinTest, WrappedStaticTextIsCentredVertically) {
    // Finds the topmost row with a pure black pixel, or -1 if there is none. This relies on the
    // font not being antialiased.
    auto firstInkRow = [](const PixelBuffer& picture) {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.At(x, y) == 0x000000)
                    return y;
        return -1;
    };
    // This canvas serves only to measure the font's line height.
    OffscreenCanvas probe;
    ASSERT_TRUE(probe.Prepare(nullptr, 10, 10));
    // Declared after the canvas, so it is destroyed before the canvas is.
    ScopedSelectObject selection(probe.Dc(), font_.Get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(probe.Dc(), &metrics);
    const int line = metrics.tmHeight;

    StaticCtrl wrapped(nullptr, 10, 5, 190, 5 + 3 * line);
    wrapped.SetFont(font_.Get());
    wrapped.SetTextColor(0x000000);
    wrapped.SetText(L"A message wrapped into two lines at this width");
    wrapped.SetTextFormat(DT_WORDBREAK);
    const int plain = firstInkRow(Paint(wrapped));
    // Adding DT_EDITCONTROL is what makes this control centre the wrapped text; the paint before,
    // without it, gives the row to compare with.
    wrapped.SetTextFormat(DT_WORDBREAK | DT_EDITCONTROL);
    const int centred = firstInkRow(Paint(wrapped));
    const RECT measured = wrapped.GetTextRect();
    // The expected shift holds only if the text takes exactly two lines, so the test stops here if
    // it doesn't.
    ASSERT_EQ(measured.bottom - measured.top, 2 * line);
    // The box has one line to spare and half of it goes above the text: with a line of 17, 51 - 34
    // = 17 and the shift is 8. Comparing two paints cancels the gap between the line's top and its
    // first ink.
    EXPECT_EQ(centred - plain, line / 2);
}

// With measure lines the control works out the widths of the lines its text
// takes at its measured width, once.
TEST_F(ControlsWinTest, StaticMeasuresItsLinesOnce) {
    StaticCtrl text(nullptr, 0, 0, 120, 100);
    text.SetFont(font_.Get());
    text.SetTextColor(0x000000);
    text.SetTextFormat(DT_WORDBREAK);
    text.SetText(L"Installation will start automatically in 30 seconds.");
    text.SetMeasureLines(true);
    // The lines are measured during painting, so the widths are read only afterwards.
    Paint(text);
    // Kept as a copy, so that the comparison at the end is with the old values and not with the
    // control's current list.
    const std::vector<int> widths = text.GetLineWidths();
    const RECT measured = text.GetTextRect();
    ASSERT_GE(widths.size(), 2u);
    for (int width : widths) {
        EXPECT_GT(width, 0);
        EXPECT_LE(width, measured.right - measured.left);
    }
    // The new text would fit on one line, so measuring again would change the list, which has at
    // least two entries.
    text.SetText(L"short");  // measured once: a later paint keeps the list
    Paint(text);
    EXPECT_EQ(text.GetLineWidths(), widths);
}

TEST_F(ControlsWinTest, ABitmapPlaceLargerThanTheBitmapGetsTheBitmapOnly) {
    StaticCtrl logo(nullptr, 0, 0, 206, 45);  // the logo's place; the logo is 129 x 44
    logo.SetStateBitmaps(bitmaps_.Get(IDB_LOGO), nullptr, nullptr, nullptr);
    logo.SetDrawBitmap(1);
    const PixelBuffer picture = Paint(logo);
    // The bitmap's last pixel is drawn at its own place, so it isn't stretched. Column 129 and row
    // 44 lie just past it but inside the control, and stay magenta.
    EXPECT_EQ(picture.At(128, 43), SkinPixel(IDB_LOGO, 128, 43));
    EXPECT_EQ(picture.At(129, 10), kMagentaPixel);
    EXPECT_EQ(picture.At(10, 44), kMagentaPixel);
}

TEST_F(ControlsWinTest, CheckBoxDrawsTheSetOfItsCheckedState) {
    CheckButtonCtrlEx box(nullptr, 44, 8, 144, 28);
    box.SetStateBitmaps(bitmaps_.Get(IDB_CHECK_OFF), bitmaps_.Get(IDB_CHECK_OFF_HOVER),
                        bitmaps_.Get(IDB_CHECK_ON), nullptr);
    box.SetCheckedBitmaps(bitmaps_.Get(IDB_CHECK_ON), bitmaps_.Get(IDB_CHECK_ON_HOVER),
                          bitmaps_.Get(IDB_CHECK_OFF), nullptr);
    box.SetDrawBitmap(1);
    box.SetBoxRect(0, 3, 14, 14);
    // The place is relative to the control and given as left, top, width and height: 44 + 20 = 64
    // is its left edge and 64 + 75 = 139 its right, the limits checked below.
    box.SetTextRect(20, 0, 75, 20);
    box.SetFont(font_.Get());
    box.SetText(L"Accept");
    box.SetTextFormat(DT_SINGLELINE | DT_VCENTER);
    // Samples the middle of the box: the control's corner (44, 8), plus the box's offset (0, 3),
    // plus 7 each way.
    EXPECT_EQ(Paint(box).At(44 + 7, 8 + 3 + 7), SkinPixel(IDB_CHECK_OFF, 7, 7));
    box.SetChecked(1);
    EXPECT_EQ(Paint(box).At(44 + 7, 8 + 3 + 7), SkinPixel(IDB_CHECK_ON, 7, 7));
    // The text's measured rectangle: from the text place's left, narrower than the place.
    const RECT text = box.GetTextRect();
    EXPECT_EQ(text.left, 64);
    EXPECT_GT(text.right, 64);
    EXPECT_LT(text.right, 139);
}

TEST_F(ControlsWinTest, LinkChangesFontWhileHovered) {
    HyLinkCtrlEx link(nullptr, 10, 10, 190, 40);
    link.SetFont(font_.Get());
    link.SetHoverFont(underlined_.Get());
    link.SetText(L"User License Agreement");
    // The same black in every state, so a change in the count comes from the font and not from the
    // colour.
    link.SetStateColors(0x000000, 0x000000, 0x000000, 0x000000);
    const int plain = Count(Paint(link), 0x000000);
    link.OnMouseMove(50, 20);
    const int underlined = Count(Paint(link), 0x000000);
    EXPECT_GT(underlined, plain + 50);  // the underline
}

// A control with its own font invalidates its bounds after painting on the
// owner's window, but never after painting into an off-screen picture (the
// owner would repaint for ever).
TEST_F(ControlsWinTest, PaintingOffScreenLeavesTheOwnerValid) {
    test::OwnerWindow owner;
    HWND window = owner.Open();
    ASSERT_NE(window, nullptr);
    ButtonCtrlEx button(window, 10, 10, 110, 42);
    button.SetFont(font_.Get());
    button.SetText(L"OK");

    ::ValidateRect(window, nullptr);
    // The window has just been validated, so its opening leaves no dirty area to be mistaken for
    // this paint's.
    Paint(button);
    EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));

    ScopedWindowDC dc(window);
    button.Paint(dc.Get());
    RECT dirty{};
    EXPECT_TRUE(::GetUpdateRect(window, &dirty, FALSE));
    // The dirty area ends at the button's right edge.
    EXPECT_EQ(dirty.right, 110);
}

// The owner of the notification tests: records WM_COMMAND.
class CommandRecorder : public test::OwnerWindow {
public:
    // In order of arrival, so that a test can compare the whole sequence.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    int OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(wParam, lParam);
        return 1;
    }
};

// With a command id, that id goes in wParam and the control id in lParam. Without one, the control
// id moves to wParam and lParam is 0.
TEST_F(ControlsWinTest, ClicksReachTheOwnerWithTheirIds) {
    CommandRecorder owner;
    HWND window = owner.Open();
    ASSERT_NE(window, nullptr);
    ButtonCtrlEx grouped(window, 0, 0, 50, 20);
    grouped.SetCommandId(7);
    grouped.SetControlId(3);
    ButtonCtrlEx plain(window, 0, 0, 50, 20);
    plain.SetControlId(1614);

    // Both buttons have the same bounds, but the events go straight to one button at a time, so
    // they don't disturb each other.
    for (ButtonCtrlEx* button : {&grouped, &plain}) {
        EXPECT_EQ(button->OnLButtonDown(25, 10), 1);
        EXPECT_EQ(button->OnLButtonUp(25, 10), 1);
        // Released elsewhere: nothing.
        button->OnLButtonDown(25, 10);
        // x = 80 is past the right edge at 50, so the release answers 0 and sends no command.
        EXPECT_EQ(button->OnLButtonUp(80, 10), 0);
    }
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{7, 3}, {1614, 0}};
    // Four presses give just two commands. The test pumps no messages itself, so they must have
    // reached the owner during the release calls.
    EXPECT_EQ(owner.commands, expected);
}

}  // namespace
}  // namespace lm
