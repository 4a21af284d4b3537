// The drawn controls' behaviour without drawing: mouse sequences in, look
// state and clicks out, for one control and for a window's routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kit/ControlModel.h"
#include "ui/kit/MouseRouting.h"

namespace lm {
namespace {

const Rect kBounds{10, 20, 110, 52};  // 100 x 32, like a message-box button

// One step of a sequence: the event and its point.
struct Step {
    char event;  // 'm' move, 'd' down, 'u' up
    int x;
    int y;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    int state;
    int clicks;
};

TEST(ControlModelTest, MouseSequencesGiveStateAndClicks) {
    const SequenceCase cases[] = {
        {"hover", {{'m', 50, 30}}, kStateHover, 0},
        {"hover then leave", {{'m', 50, 30}, {'m', 200, 30}}, kStateNormal, 0},
        {"click", {{'m', 50, 30}, {'d', 50, 30}, {'u', 50, 30}}, kStateHover, 1},
        {"press shows pressed", {{'d', 50, 30}}, kStatePressed, 0},
        {"release elsewhere sends nothing", {{'d', 50, 30}, {'u', 300, 30}}, kStateNormal, 0},
        {"release without press", {{'u', 50, 30}}, kStateNormal, 0},
        {"press outside", {{'d', 9, 30}, {'u', 50, 30}}, kStateNormal, 0},
        // Alone, leaving a pressed control ends the press; coming back hovers.
        {"leave and return", {{'d', 50, 30}, {'m', 300, 30}, {'m', 50, 30}, {'u', 50, 30}}, kStateHover, 0},
        // Every edge is inside; one pixel further is not.
        {"right bottom edge", {{'d', 110, 52}, {'u', 110, 52}}, kStateHover, 1},
        {"left top edge", {{'d', 10, 20}, {'u', 10, 20}}, kStateHover, 1},
        {"past the right edge", {{'d', 111, 30}, {'u', 111, 30}}, kStateNormal, 0},
        {"past the bottom edge", {{'d', 50, 53}, {'u', 50, 53}}, kStateNormal, 0},
        {"signed coordinates", {{'d', -5, -5}, {'u', -5, -5}}, kStateNormal, 0},
    };
    for (const SequenceCase& c : cases) {
        ControlModel control(kBounds);
        int clicks = 0;
        for (const Step& step : c.steps) {
            MouseOutcome outcome;
            if (step.event == 'm')
                outcome = control.OnMouseMove(step.x, step.y);
            else if (step.event == 'd')
                outcome = control.OnLButtonDown(step.x, step.y);
            else
                outcome = control.OnLButtonUp(step.x, step.y);
            clicks += outcome.clicked ? 1 : 0;
        }
        EXPECT_EQ(control.State(), c.state) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(control.IsTracking(), c.state == kStatePressed) << c.name;
    }
}

TEST(ControlModelTest, ReEnabledButtonKeepsItsDisabledLookUntilThePointerMoves) {
    ControlModel control(kBounds);
    control.SetEnabled(false);
    EXPECT_EQ(control.State(), kStateDisabled);
    // Disabled: nothing reacts, nothing changes.
    EXPECT_EQ(control.OnLButtonDown(50, 30).reacted, 0);
    EXPECT_EQ(control.OnMouseMove(50, 30).reacted, 0);
    EXPECT_EQ(control.State(), kStateDisabled);

    control.SetEnabled(true);
    EXPECT_EQ(control.State(), kStateDisabled);  // still the disabled look
    EXPECT_EQ(control.OnMouseMove(400, 400).reacted, 0);
    EXPECT_EQ(control.State(), kStateNormal);  // the first event after enabling
}

TEST(ControlModelTest, HiddenControlIgnoresTheMouse) {
    ControlModel control(kBounds);
    control.SetVisible(false);
    EXPECT_EQ(control.OnLButtonDown(50, 30).reacted, 0);
    EXPECT_FALSE(control.OnLButtonUp(50, 30).clicked);
    EXPECT_EQ(control.State(), kStateNormal);
}

TEST(ControlModelTest, NotificationParameters) {
    const Notification grouped = MakeNotification(7, 3);
    EXPECT_EQ(grouped.wParam, 7u);
    EXPECT_EQ(grouped.lParam, 3);
    const Notification plain = MakeNotification(-1, 1614);
    EXPECT_EQ(plain.wParam, 1614u);
    EXPECT_EQ(plain.lParam, 0);
}

// ---------------------------------------------------------------- routing

class MouseRoutingTest : public ::testing::Test {
protected:
    ControlModel first_{Rect{0, 0, 100, 30}};
    ControlModel second_{Rect{200, 0, 300, 30}};
    ControlModel overlapping_{Rect{50, 0, 150, 30}};
    std::vector<ControlModel*> list_{&first_, &second_};
    MouseRouter router_;
};

TEST_F(MouseRoutingTest, PressAndReleaseAnswerTheSumAndNameTheClickedControls) {
    std::vector<ControlModel*> list{&first_, &overlapping_};
    EXPECT_EQ(router_.OnLButtonDown(list, 75, 10).result, 2);  // every control sees every event
    EXPECT_TRUE(router_.PressTracked());
    const RoutingResult up = router_.OnLButtonUp(list, 75, 10);
    EXPECT_EQ(up.result, 2);
    EXPECT_EQ(up.clicked, (std::vector<size_t>{0, 1}));
    EXPECT_FALSE(router_.PressTracked());

    // Empty area: 0, which makes the window start a drag instead of capturing.
    EXPECT_EQ(router_.OnLButtonDown(list_, 170, 10).result, 0);
    EXPECT_FALSE(router_.PressTracked());
}

// The owner routes a press before each move while the button is held, so
// leaving a pressed button and coming back still completes the click.
TEST_F(MouseRoutingTest, DragOffAndBackWithTheButtonHeldStillClicks) {
    router_.OnLButtonDown(list_, 10, 10);
    router_.OnMouseMove(list_, 150, 10, true);
    EXPECT_EQ(first_.State(), kStateNormal);
    EXPECT_EQ(router_.OnMouseMove(list_, 10, 10, true).result, 0);  // a move answers 0
    EXPECT_EQ(first_.State(), kStatePressed);
    const RoutingResult up = router_.OnLButtonUp(list_, 10, 10);
    EXPECT_EQ(up.clicked, std::vector<size_t>{0});
    EXPECT_EQ(first_.State(), kStateHover);
}

TEST_F(MouseRoutingTest, MovesWithoutTheButtonRouteAReleaseAndHover) {
    EXPECT_TRUE(router_.OnMouseMove(list_, 250, 10, false).clicked.empty());
    EXPECT_EQ(second_.State(), kStateHover);
    EXPECT_EQ(first_.State(), kStateNormal);
}

}  // namespace
}  // namespace lm
