// At 144 DPI: a window with the setup window's design size opens at 933 x 607
// pixels, centred, and the message box lays itself out in device pixels with
// its 144-DPI art. Wine reads the display's DPI (HKCU\Control Panel\Desktop
// LogPixels) when a process starts, so the test sets it, measures in a child
// process, and puts it back; the test runs alone (RUN_SERIAL), so no other
// test program starts at 144 DPI meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "SetupResources.h"
#include "WinUiTestSupport.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

TEST(HighDpiTest, WindowsOpenScaledAt144Dpi) {
    test::ScopedLogPixels dpi(144);
    ASSERT_TRUE(dpi.Ok());
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        std::wstring(L"\"") + self + L"\" --gtest_filter=HighDpiChild.* --gtest_also_run_disabled_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(
        ::CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info));
    ScopedKernelHandle process(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    ASSERT_EQ(::WaitForSingleObject(process.Get(), 90000), WAIT_OBJECT_0);
    DWORD code = ~0u;
    ::GetExitCodeProcess(process.Get(), &code);
    EXPECT_EQ(code, 0u) << "the 144-DPI part failed (its output is above)";
}

// ---------------------------------------------------------------- the child

class DesignSizeDialog : public CommonDlg {
public:
    DesignSizeDialog() {
        scaleFlag_ = 1;
        designWidth_ = 622;
        designHeight_ = 405;
    }
    RECT placed{};
    int OnInitDialog(HWND window) override {
        CommonDlg::OnInitDialog(window);
        ::GetWindowRect(window_, &placed);
        ::PostMessageW(window_, WM_COMMAND, IDCANCEL, 0);
        return 1;
    }
};

TEST(HighDpiChild, DISABLED_Measure) {
    {
        ScopedWindowDC screen(nullptr);
        ASSERT_EQ(::GetDeviceCaps(screen.Get(), LOGPIXELSX), 144);
    }
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);

    DesignSizeDialog window;
    window.RunModal(IDD_SETUP_WINDOW, nullptr);
    EXPECT_EQ(window.placed.right - window.placed.left, 933);
    EXPECT_EQ(window.placed.bottom - window.placed.top, 607);
    EXPECT_EQ(window.placed.left, (screenWidth - 933) / 2);
    EXPECT_EQ(window.placed.top, (screenHeight - 607) / 2);

    // The sized question: 600 x 260 design pixels, 900 x 390 on the screen,
    // every piece at 1.5 times its place; clicking the scaled first button answers it.
    const DWORD main = ::GetCurrentThreadId();
    RECT box{};
    PixelBuffer shot;
    int answer = 0;
    {
        test::Driver driver([&] {
            HWND window = test::WaitForBox(main);
            if (!window)
                return;
            ::GetWindowRect(window, &box);
            ::Sleep(300);
            shot = test::CaptureScreen(box);
            test::ClickCentre(window, ScaleRectForDpi(LayoutMessageBox(600, 260, true, true).first, 144));
        });
        answer = AskSkinQuestionSized(nullptr, L"Lumetra PC",
                                      L"To install Lumetra PC, you need to approve the system's question.\n\n"
                                      L"Would you like to continue to install Lumetra PC now?",
                                      L"Continue", L"Abort", 600, 260);
    }
    EXPECT_EQ(answer, 1629);
    EXPECT_EQ(box.right - box.left, 900);
    EXPECT_EQ(box.bottom - box.top, 390);
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(test::SaveArtifact(shot, "box-sized-144dpi"));
    // The title band is 54 pixels high, the bottom band 81; the first button's face is blue.
    EXPECT_EQ(shot.At(4, 52), RgbFromColorRef(kBoxTitleBandColour));
    EXPECT_EQ(shot.At(4, 56), 0xFFFFFFu);
    EXPECT_EQ(shot.At(4, 390 - 80), RgbFromColorRef(kBoxBottomBandColour));
    const uint32_t face = shot.At(570 + 6, 325 + 24);
    EXPECT_GT(face & 0xFF, ((face >> 16) & 0xFF) + 100);
    EXPECT_EQ(SkinMessageBox::LiveRepaintThreads(), 0);
}

}  // namespace
}  // namespace lm
