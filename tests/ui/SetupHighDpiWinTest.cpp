// setup.exe at 144 DPI: the window opens at 933 x 607 pixels, its page is
// composed at design size and stretched (the same page, 1.5 times as big), and
// a click lands on the control under the pointer: Custom opens the options
// panel, which makes the window 870 pixels high. The test changes the
// prefix's DPI for a moment and runs alone. At 120 DPI (125 %) every page
// opens at its scaled size and is saved for a look.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "SetupProcess.h"
#include "WinUiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/kit/DialogRules.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

constexpr uint32_t kBand = 0xF7FBFD;
constexpr uint32_t kButton = 0x1B89F4;

// A design point at 144 DPI.
int At144(int design) {
    return design * 3 / 2;
}

TEST(SetupHighDpiWinTest, ComposedAtDesignSizeStretchedAndClickedRight) {
    test::ScopedLogPixels dpi(144);
    ASSERT_TRUE(dpi.Ok());
    test::SetupProcess setup("welcome");
    ASSERT_NE(setup.Window(), nullptr);
    RECT client{};
    ::GetClientRect(setup.Window(), &client);
    EXPECT_EQ(client.right, 933);
    EXPECT_EQ(client.bottom, 607);

    const PixelBuffer shot =
        setup.CaptureWhen([](const PixelBuffer& s) { return s.At(At144(10), At144(380)) == kBand; }, 10000);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-welcome-144dpi"));
    EXPECT_EQ(shot.At(At144(10), At144(100)), 0xFFFFFFu);
    EXPECT_EQ(shot.At(At144(10), At144(380)), kBand);
    EXPECT_EQ(shot.At(At144(200), At144(360)), kButton);

    // Custom's centre on the screen is its design centre times 1.5.
    const int x = At144((kSetupWidth - 148 + kSetupWidth - 13) / 2);
    const int y = At144((kSetupHeight - 46 + kSetupHeight - 20) / 2);
    test::ClickAt(setup.Window(), x, y);
    test::WaitUntil([&] { return ::GetClientRect(setup.Window(), &client) && client.bottom == 870; }, 10000,
                    100);
    EXPECT_EQ(client.bottom, 870);
    // The grown window keeps its top-left corner, so on this 1024-pixel-high
    // screen its bottom is off the screen: the picture is of the part on it.
    RECT frame{};
    ::GetWindowRect(setup.Window(), &frame);
    frame.bottom = std::min<LONG>(frame.bottom, ::GetSystemMetrics(SM_CYSCREEN));
    // The panel's band and its child controls paint separately after the
    // window grows: wait for both, the folder edit included.
    const int editX = At144(300), editY = At144(kSetupHeight + 56);
    PixelBuffer panel;
    auto painted = [&] {
        return !panel.Empty() && panel.Height() > editY && panel.At(15, 700) == 0xFCFEFFu &&
               panel.At(editX, editY) == 0xFFFFFFu;
    };
    test::WaitUntil(
        [&] {
            panel = test::CaptureScreen(frame);
            return painted();
        },
        10000, 100);
    EXPECT_TRUE(test::SaveArtifact(panel, "setup-options-144dpi"));
    ASSERT_GT(panel.Height(), 700);
    EXPECT_EQ(panel.At(15, 700), 0xFCFEFFu);
    EXPECT_EQ(panel.At(editX, editY), 0xFFFFFFu);  // the folder edit, scaled
}

TEST(SetupHighDpiWinTest, EveryPageAt125Percent) {
    test::ScopedLogPixels dpi(120);
    ASSERT_TRUE(dpi.Ok());
    const int width = ScaleForDpi(kSetupWidth, 120);
    struct Page {
        const char* scene;
        int designHeight;
    };
    const Page pages[] = {{"welcome", kSetupHeight},     {"options", kSetupHeight + kOptionsPanelHeight},
                          {"progress:40", kSetupHeight}, {"animation:500", kSetupHeight},
                          {"failure", kSetupHeight},     {"finish", kSetupHeight}};
    for (const Page& page : pages) {
        test::SetupProcess setup(page.scene);
        ASSERT_NE(setup.Window(), nullptr) << page.scene;
        const int height = ScaleForDpi(page.designHeight, 120);
        RECT client{};
        test::WaitUntil([&] { return ::GetClientRect(setup.Window(), &client) && client.bottom == height; },
                        10000, 100);
        EXPECT_EQ(client.right, width) << page.scene;
        EXPECT_EQ(client.bottom, height) << page.scene;
        // Painted: the bottom-left corner is no longer the blank window's black.
        const PixelBuffer shot = setup.CaptureWhen(
            [&](const PixelBuffer& s) { return s.Height() == height && s.At(4, height - 4) != 0; }, 10000);
        ASSERT_EQ(shot.Height(), height) << page.scene;
        std::string name = page.scene;
        std::replace(name.begin(), name.end(), ':', '-');
        EXPECT_TRUE(test::SaveArtifact(shot, "setup-" + name + "-120dpi"));
    }
}

}  // namespace
}  // namespace lm
