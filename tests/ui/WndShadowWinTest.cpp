// The drop shadow under Wine: its window (class, styles, owner, place and
// size), how it follows the window, and what it looks like on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "WinUiTestSupport.h"

namespace lm {
namespace {

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

TEST(WndShadowWinTest, InitialisesOncePerProcess) {
    EXPECT_TRUE(test::EnsureShadowSupport());  // the process's first call
    EXPECT_FALSE(CWndShadow::ShadowInitialize(::GetModuleHandleW(nullptr)));
}

TEST(WndShadowWinTest, ShadowWindowOfTheSetupWindowsSize) {
    test::OwnerWindow owner;
    HWND window = owner.Open();
    ASSERT_NE(window, nullptr);
    HWND shadow = owner.Shadow().GetShadowWindow();
    ASSERT_NE(shadow, nullptr);

    wchar_t className[64] = {};
    ::GetClassNameW(shadow, className, 64);
    EXPECT_EQ(std::wstring(className), L"OstrelShadowWnd");
    const LONG exStyle = ::GetWindowLongW(shadow, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT), WS_EX_LAYERED | WS_EX_TRANSPARENT);
    EXPECT_EQ(::GetWindowLongW(shadow, GWL_STYLE) & WS_POPUPWINDOW, static_cast<LONG>(WS_POPUPWINDOW));
    EXPECT_EQ(::GetWindow(shadow, GW_OWNER), window);
    EXPECT_TRUE(::IsWindowVisible(shadow));

    // 622 x 405 -> 682 x 465, 30 pixels up and left of the window.
    const RECT parent = WindowRect(window);
    const RECT band = WindowRect(shadow);
    EXPECT_EQ(band.right - band.left, 682);
    EXPECT_EQ(band.bottom - band.top, 465);
    EXPECT_EQ(band.left, parent.left - 30);
    EXPECT_EQ(band.top, parent.top - 30);

    // A second attach changes nothing.
    owner.Shadow().ShadowCreate(window, true);
    EXPECT_EQ(owner.Shadow().GetShadowWindow(), shadow);
}

constexpr int kWaitMs = 5000;

TEST(WndShadowWinTest, FollowsMovesAndEndsWithTheWindow) {
    auto owner = std::make_unique<test::OwnerWindow>();
    HWND window = owner->Open();
    ASSERT_NE(window, nullptr);
    HWND shadow = owner->Shadow().GetShadowWindow();

    ::SetWindowPos(window, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(test::PumpUntil(
        [&] {
            const RECT band = WindowRect(shadow);
            return band.left == 70 && band.top == 90;
        },
        kWaitMs))
        << WindowRect(shadow).left << "," << WindowRect(shadow).top;

    ::DestroyWindow(window);
    EXPECT_FALSE(::IsWindow(shadow));
    owner.reset();  // the object outlives its window safely
}

// The shadow goes while its window is out of sight, however it went, and
// comes back with it.
struct OutOfSight {
    const char* name;
    int hide;  // ShowWindow's command that takes the window away
    int back;  // and the one that brings it back
};

void PrintTo(const OutOfSight& c, std::ostream* out) {
    *out << c.name;
}

class ShadowOutOfSightTest : public ::testing::TestWithParam<OutOfSight> {};

TEST_P(ShadowOutOfSightTest, ShadowHidesAndComesBackWithTheWindow) {
    test::OwnerWindow owner;
    HWND window = owner.Open();
    ASSERT_NE(window, nullptr);
    HWND shadow = owner.Shadow().GetShadowWindow();
    ASSERT_TRUE(::IsWindowVisible(shadow));

    ::ShowWindow(window, GetParam().hide);
    EXPECT_TRUE(test::PumpUntil([&] { return !::IsWindowVisible(shadow); }, kWaitMs));
    ::ShowWindow(window, GetParam().back);
    EXPECT_TRUE(test::PumpUntil([&] { return ::IsWindowVisible(shadow) != FALSE; }, kWaitMs));
}

INSTANTIATE_TEST_SUITE_P(Ways, ShadowOutOfSightTest,
                         ::testing::Values(OutOfSight{"Minimised", SW_MINIMIZE, SW_RESTORE},
                                           OutOfSight{"Hidden", SW_HIDE, SW_SHOW}),
                         [](const ::testing::TestParamInfo<OutOfSight>& info) {
                             return std::string(info.param.name);
                         });

// On the screen: darker right beside the window than 30 pixels out, and the
// window itself shows through (the shadow lies above it, with a hole).
TEST(WndShadowWinTest, BandFadesAroundTheWindowAndLeavesItVisible) {
    test::OwnerWindow owner;
    HWND window = owner.Open();
    ASSERT_NE(window, nullptr);
    test::PumpMessagesFor(200);
    const RECT parent = WindowRect(window);
    const RECT area{parent.left - 40, parent.top - 40, parent.right + 40, parent.bottom + 40};
    const PixelBuffer screen = test::CaptureScreen(area);
    ASSERT_FALSE(screen.Empty());
    test::SaveArtifact(screen, "shadow");
    auto luma = [&](int x, int y) {
        const uint32_t p = screen.At(x, y);
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    const int midY = 40 + 200;
    const int outside = luma(2, midY);              // 38 pixels left of the window: no shadow
    EXPECT_NE(luma(39, midY), outside);             // 1 pixel left: shadow
    EXPECT_EQ(luma(40 - 31, midY), outside);        // beyond the band
    EXPECT_EQ(screen.At(40 + 5, midY), 0xFFFFFFu);  // the window's own white, not darkened
    EXPECT_EQ(screen.At(40 + 300, 40 + 5), 0xFFFFFFu);
}

}  // namespace
}  // namespace lm
