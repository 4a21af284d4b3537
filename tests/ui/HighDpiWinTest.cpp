// Above 96 DPI: a window with the setup window's design size opens scaled and
// centred, and the message box lays itself out in device pixels with its art
// fitted to each place (144-DPI art resampled, so no button sits off its label
// at 125, 175 or 200 %). Wine reads the display's DPI (HKCU\Control Panel\Desktop
// LogPixels) when a process starts, so the test sets it, measures in a child
// process, and puts it back; the test runs alone (RUN_SERIAL), so no other
// test program starts at another DPI meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "SetupResources.h"
#include "WinUiTestSupport.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

// Runs the child part at `dpi`; its exit code.
DWORD RunChildAt(int dpi) {
    test::ScopedLogPixels setting(dpi);
    if (!setting.Ok())
        return ~0u;
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        std::wstring(L"\"") + self + L"\" --gtest_filter=HighDpiChild.* --gtest_also_run_disabled_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return ~0u;
    ScopedKernelHandle process(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    DWORD code = ~0u;
    if (::WaitForSingleObject(process.Get(), 40000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.Get(), &code);
    else
        ::TerminateProcess(process.Get(), 1);
    return code;
}

TEST(HighDpiTest, WindowsAndBoxesOpenScaledAtEveryDpi) {
    for (int dpi : {120, 144, 168, 192})
        EXPECT_EQ(RunChildAt(dpi), 0u) << "the " << dpi << "-DPI part failed (its output is above)";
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

bool BlueFace(uint32_t pixel) {
    return (pixel & 0xFF) > ((pixel >> 16) & 0xFF) + 100;
}

TEST(HighDpiChild, DISABLED_Measure) {
    int dpi = 0;
    {
        ScopedWindowDC screen(nullptr);
        dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    }
    ASSERT_GT(dpi, 96);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);

    DesignSizeDialog window;
    window.RunModal(IDD_SETUP_WINDOW, nullptr);
    const int width = ScaleForDpi(622, dpi);
    const int height = ScaleForDpi(405, dpi);
    if (dpi == 144) {  // the figures themselves once
        EXPECT_EQ(width, 933);
        EXPECT_EQ(height, 607);
    }
    EXPECT_EQ(window.placed.right - window.placed.left, width);
    EXPECT_EQ(window.placed.bottom - window.placed.top, height);
    EXPECT_EQ(window.placed.left, (screenWidth - width) / 2);
    EXPECT_EQ(window.placed.top, (screenHeight - height) / 2);

    // The sized question: 600 x 260 design pixels, scaled on the screen with
    // every piece in its scaled place; clicking the scaled first button answers it.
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
            EXPECT_TRUE(test::WaitForBoxPaints(window, 2));
            shot = test::CaptureScreen(box);
            test::ClickCentre(window, ScaleRectForDpi(LayoutMessageBox(600, 260, true, true).first, dpi));
        });
        answer = AskSkinQuestionSized(nullptr, L"Lumetra PC",
                                      L"To install Lumetra PC, you need to approve the system's question.\n\n"
                                      L"Would you like to continue to install Lumetra PC now?",
                                      L"Continue", L"Abort", 600, 260);
    }
    EXPECT_EQ(answer, 1629);
    EXPECT_EQ(box.right - box.left, ScaleForDpi(600, dpi));
    EXPECT_EQ(box.bottom - box.top, ScaleForDpi(260, dpi));
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(test::SaveArtifact(shot, "box-sized-" + std::to_string(dpi) + "dpi"));
    const int boxHeight = ScaleForDpi(260, dpi);
    // The bands: title and bottom at their scaled heights.
    EXPECT_EQ(shot.At(4, ScaleForDpi(kBoxTitleBandHeight, dpi) - 2), RgbFromColorRef(kBoxTitleBandColour));
    EXPECT_EQ(shot.At(4, ScaleForDpi(kBoxTitleBandHeight, dpi) + 2), 0xFFFFFFu);
    EXPECT_EQ(shot.At(4, boxHeight - ScaleForDpi(kBoxBottomBandHeight, dpi) + 1),
              RgbFromColorRef(kBoxBottomBandColour));
    // The first button's blue face fills its place to every edge and no further:
    // art of another size would leave band colour inside or spill outside.
    const Rect first = ScaleRectForDpi(LayoutMessageBox(600, 260, true, true).first, dpi);
    const int midX = (first.left + first.right) / 2;
    const int midY = (first.top + first.bottom) / 2;
    EXPECT_TRUE(BlueFace(shot.At(first.left + 2, midY))) << "left edge";
    EXPECT_TRUE(BlueFace(shot.At(first.right - 3, midY))) << "right edge";
    EXPECT_TRUE(BlueFace(shot.At(midX, first.top + 2))) << "top edge";
    EXPECT_TRUE(BlueFace(shot.At(midX, first.bottom - 3))) << "bottom edge";
    EXPECT_FALSE(BlueFace(shot.At(first.right + 2, midY))) << "beyond the right edge";
    EXPECT_FALSE(BlueFace(shot.At(midX, first.bottom + 2))) << "below the bottom edge";
    EXPECT_EQ(SkinMessageBox::LiveRepaintThreads(), 0);
}

}  // namespace
}  // namespace lm
