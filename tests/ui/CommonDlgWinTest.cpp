// The dialog base under Wine: which keys end a dialog, the size and place it
// opens at, and what a press does (capture on a control, drag elsewhere).
#include <gtest/gtest.h>

#include <windowsx.h>

#include <memory>
#include <thread>
#include <vector>

#include "SetupResources.h"
#include "WinUiTestSupport.h"
#include "ui/kit/ButtonCtrls_win.h"
#include "ui/kit/ControlHost_win.h"
#include "ui/kit/UiThreadCall_win.h"

namespace lm {
namespace {

constexpr UINT kFinish = WM_APP + 1;

// A dialog that records its commands and a drag's start, and ends on kFinish.
class ProbeDialog : public CommonDlg {
public:
    explicit ProbeDialog(int endFlags) {
        endFlags_ = endFlags;
        scaleFlag_ = 1;
        designWidth_ = 622;
        designHeight_ = 405;
    }
    // Posted to the dialog once its modal loop runs.
    std::vector<MSG> script;
    std::vector<int> commands;
    std::vector<POINT> drags;
    RECT placed{};
    HWND captureAfterPress = nullptr;
    HWND captureAfterRelease = nullptr;
    bool lockFreeInCommand = false;

    int OnInitDialog(HWND window) override {
        CommonDlg::OnInitDialog(window);
        ::GetWindowRect(window_, &placed);
        auto button = std::make_unique<ButtonCtrlEx>(window_, 10, 10, 110, 42);
        button->SetControlId(1629);
        controls_.Add(std::move(button), ControlHost::kInteractive);
        for (const MSG& message : script)
            ::PostMessageW(window_, message.message, message.wParam, message.lParam);
        ::PostMessageW(window_, kFinish, 0, 0);
        return 1;
    }
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        int routed = 0;
        if (controls_.HandleMouse(message, wParam, lParam, &routed)) {
            if (message == WM_LBUTTONUP)
                captureAfterPress = ::GetCapture();  // still held until the base releases it
            return routed;
        }
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            drags.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 1;  // handled: no real move loop in a test
        }
        if (message == kFinish) {
            captureAfterRelease = ::GetCapture();
            ::EndDialog(window_, 7);
        }
        return 0;
    }
    int OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        lockFreeInCommand = controls_.TryLock().owns_lock();
        return 1;
    }

private:
    ControlHost controls_;
};

MSG Key(WPARAM key) {
    return MSG{nullptr, WM_KEYDOWN, key, 0x00010001, 0, {}};
}
MSG Mouse(UINT message, int x, int y) {
    return MSG{nullptr, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0u, MAKELPARAM(x, y), 0, {}};
}

TEST(CommonDlgWinTest, EnterAndEscapeEndADialogOnlyWhenItsEndFlagsSaySo) {
    ProbeDialog ending(kEndOnBoth);
    ending.script = {Key(VK_ESCAPE)};
    EXPECT_EQ(ending.RunModal(IDD_SETUP_WINDOW, nullptr), 0);
    EXPECT_TRUE(ending.commands.empty());

    ProbeDialog okOnly(kEndOnOk);
    okOnly.script = {Key(VK_ESCAPE), Key(VK_RETURN)};
    EXPECT_EQ(okOnly.RunModal(IDD_SETUP_WINDOW, nullptr), 0);
    EXPECT_EQ(okOnly.commands, std::vector<int>{IDCANCEL});

    // End flags 0 (the setup window): both keys reach the command handler, nothing ends.
    ProbeDialog staying(0);
    staying.script = {Key(VK_ESCAPE), Key(VK_RETURN)};
    EXPECT_EQ(staying.RunModal(IDD_SETUP_WINDOW, nullptr), 7);
    EXPECT_EQ(staying.commands, (std::vector<int>{IDCANCEL, IDOK}));
}

TEST(CommonDlgWinTest, OpensCentredAtTheDesignSize) {
    ProbeDialog dialog(kEndOnBoth);
    ASSERT_EQ(dialog.RunModal(IDD_SETUP_WINDOW, nullptr), 7);
    EXPECT_EQ(dialog.placed.right - dialog.placed.left, 622);  // the test display has 96 DPI
    EXPECT_EQ(dialog.placed.bottom - dialog.placed.top, 405);
    EXPECT_EQ(dialog.placed.left, (::GetSystemMetrics(SM_CXSCREEN) - 622) / 2);
    EXPECT_EQ(dialog.placed.top, (::GetSystemMetrics(SM_CYSCREEN) - 405) / 2);
}

// A press on a control captures the mouse until the release, and the click
// reaches the command handler with the control lock already released.
TEST(CommonDlgWinTest, PressOnAControlCapturesAndClicksOutsideTheLock) {
    ProbeDialog dialog(kEndOnBoth);
    dialog.script = {Mouse(WM_LBUTTONDOWN, 50, 20), Mouse(WM_LBUTTONUP, 110, 42)};
    ASSERT_EQ(dialog.RunModal(IDD_SETUP_WINDOW, nullptr), 7);
    EXPECT_NE(dialog.captureAfterPress, nullptr);
    EXPECT_EQ(dialog.captureAfterRelease, nullptr);
    EXPECT_TRUE(dialog.drags.empty());
    EXPECT_EQ(dialog.commands, std::vector<int>{1629});  // released on the bottom-right edge: still a click
    EXPECT_TRUE(dialog.lockFreeInCommand);
}

// A press on empty area drags the window from the screen point under the
// pointer, also where screen coordinates are negative.
TEST(CommonDlgWinTest, PressOnEmptyAreaDragsTheWindow) {
    ProbeDialog dialog(kEndOnBoth);
    dialog.script = {Mouse(WM_LBUTTONDOWN, 300, 200)};
    ASSERT_EQ(dialog.RunModal(IDD_SETUP_WINDOW, nullptr), 7);
    ASSERT_EQ(dialog.drags.size(), 1u);
    EXPECT_EQ(dialog.drags[0].x, dialog.placed.left + 300);
    EXPECT_EQ(dialog.drags[0].y, dialog.placed.top + 200);
    EXPECT_TRUE(dialog.commands.empty());
}

class LeftOfTheScreen : public ProbeDialog {
public:
    LeftOfTheScreen() : ProbeDialog(kEndOnBoth) {}
    int OnInitDialog(HWND window) override {
        ProbeDialog::OnInitDialog(window);
        ::SetWindowPos(window_, nullptr, -400, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 1;
    }
};

TEST(CommonDlgWinTest, DragPointsAreSigned) {
    LeftOfTheScreen dialog;
    dialog.script = {Mouse(WM_LBUTTONDOWN, 300, 200)};
    ASSERT_EQ(dialog.RunModal(IDD_SETUP_WINDOW, nullptr), 7);
    ASSERT_EQ(dialog.drags.size(), 1u);
    EXPECT_EQ(dialog.drags[0].x, -100);
    EXPECT_EQ(dialog.drags[0].y, 300);
}

// Work posted from another thread runs on the window's thread, in order, and
// returns at once; what is still queued when the window goes is freed unrun.
TEST(CommonDlgWinTest, PostedTasksRunOnTheWindowThreadInOrderOrGoWithTheWindow) {
    ProbeDialog dialog(0);
    HWND window = dialog.CreateModeless(IDD_SETUP_WINDOW, nullptr);
    ASSERT_NE(window, nullptr);
    const DWORD windowThread = ::GetCurrentThreadId();
    std::vector<int> order;
    std::vector<DWORD> threads;
    bool posted = true;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            posted = PostToWindow(window,
                                  [&, i] {
                                      order.push_back(i);
                                      threads.push_back(::GetCurrentThreadId());
                                  }) &&
                     posted;
    });
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(order.empty());  // nothing runs until the window's thread reads its messages
    ASSERT_TRUE(test::PumpUntil([&] { return order.size() == 3; }, 10000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(threads, (std::vector<DWORD>(3, windowThread)));

    // Queued, then the window goes: the task is freed without running.
    auto held = std::make_shared<int>(0);
    ASSERT_TRUE(PostToWindow(window, [held] { ++*held; }));
    EXPECT_EQ(held.use_count(), 2);
    ::DestroyWindow(window);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
    EXPECT_FALSE(PostToWindow(window, [] {}));
}

}  // namespace
}  // namespace lm
