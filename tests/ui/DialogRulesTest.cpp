#include <gtest/gtest.h>

#include "ui/kit/DialogRules.h"

namespace lm {
namespace {

TEST(DialogRulesTest, DesignSizeScalesWithTheDisplay) {
    EXPECT_EQ(ScaleForDpi(622, 96), 622);
    EXPECT_EQ(ScaleForDpi(622, 144), 933);
    EXPECT_EQ(ScaleForDpi(405, 144), 607);  // 607.5 truncated
    EXPECT_EQ(ScaleForDpi(480, 120), 600);
    // A place keeps its scaled size wherever it sits: 17 wide at 144 DPI is 25.
    EXPECT_EQ(ScaleRectForDpi({461, 0, 478, 21}, 144), (Rect{691, 0, 716, 31}));
}

TEST(DialogRulesTest, CentredOnTheScreen) {
    const Rect frame{0, 0, 500, 300};  // what the template gave
    EXPECT_EQ(CentredPlacement(1280, 1024, frame, true, 622, 405, 144), (Rect{173, 208, 1106, 815}));
    EXPECT_EQ(CentredPlacement(1280, 1024, frame, true, 622, 405, 96), (Rect{329, 309, 951, 714}));
    // Without the scale flag the template's size stays.
    EXPECT_EQ(CentredPlacement(1280, 1024, frame, false, 622, 405, 144), (Rect{390, 362, 890, 662}));
}

// The options panel grows the window downwards: it moves up just enough to
// end on the work area. 150 % on 1920 x 1080 (work area 1040 high) and 100 %
// on 1366 x 768 with a 40-pixel taskbar.
TEST(DialogRulesTest, AGrownWindowStaysOnTheWorkArea) {
    const struct {
        const char* name;
        Rect frame;
        int width, height;
        Rect work;
        Rect placed;
    } cases[] = {
        {"fits: stays", {100, 100, 722, 505}, 622, 580, {0, 0, 1366, 728}, {100, 100, 722, 680}},
        {"1366x768 centred", {372, 181, 994, 586}, 622, 580, {0, 0, 1366, 728}, {372, 148, 994, 728}},
        {"150 % on 1080", {493, 337, 1426, 944}, 933, 870, {0, 0, 1920, 1040}, {493, 170, 1426, 1040}},
        {"taller than the area", {0, 50, 622, 455}, 622, 900, {0, 0, 1366, 728}, {0, 0, 622, 900}},
        {"past the right edge", {1000, 0, 1622, 405}, 622, 580, {0, 0, 1366, 728}, {744, 0, 1366, 580}},
        {"second monitor, taskbar on top",
         {2000, 700, 2622, 1105},
         622,
         580,
         {1920, 40, 3840, 1080},
         {2000, 500, 2622, 1080}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepInWorkArea(c.frame, c.width, c.height, c.work), c.placed) << c.name;
}

TEST(DialogRulesTest, EndFlagsChooseWhichCommandsEndTheDialog) {
    struct Case {
        int flags;
        bool okEnds;
        bool cancelEnds;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}, Case{3, true, true}}) {
        EXPECT_EQ(CommandEndsDialog(1, c.flags), c.okEnds) << c.flags;
        EXPECT_EQ(CommandEndsDialog(2, c.flags), c.cancelEnds) << c.flags;
        EXPECT_FALSE(CommandEndsDialog(1629, c.flags)) << c.flags;
    }
}

TEST(DialogRulesTest, AMoveWithTheButtonHeldRoutesAPress) {
    EXPECT_EQ(RouteForMove(true, false).first, MouseRoute::Press);
    EXPECT_EQ(RouteForMove(false, true).first, MouseRoute::Press);
    EXPECT_EQ(RouteForMove(false, false).first, MouseRoute::Release);
    EXPECT_EQ(RouteForMove(false, false).second, MouseRoute::Move);
}

}  // namespace
}  // namespace lm
