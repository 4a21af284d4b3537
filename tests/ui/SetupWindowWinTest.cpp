// The real setup window with the real controller behind it, the controller's
// services faked (no network, no shell, no registry): the countdown's first
// tick, the options panel, the keyboard, the close question, and a whole run
// through the failure page, "Try Again", the installation animation and the
// finish page. Screenshots go to artifacts/ui/.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <memory>
#include <string>

#include "ControllerFakes.h"
#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "SkinFiles.h"
#include "AccessibleProbe.h"
#include "WinUiTestSupport.h"
#include "controller/PayloadRules.h"
#include "controller/ProgressChannel.h"
#include "controller/SetupIds.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"
#include "ui/kit/MessageBoxLayout.h"
#include "ui/setup/InfoViewDlg_win.h"
#include "ui/setup/ProgressRing.h"
#include "ui/setup/SetupDlg_win.h"

namespace lm {
namespace {

using C = SetupControl;

constexpr int kWait = 10000;

class SetupWindowWinTest : public ::testing::Test {
protected:
    ~SetupWindowWinTest() override {
        rig_.shell->process->Release();
        window_.reset();  // its threads end before the controller goes with the rig
    }

    // Opens the window; the controller is made by it, as in setup.exe.
    HWND Open() {
        auto makeLogic = [this](ISetupView& view) {
            return std::unique_ptr<ISetupLogic>(std::make_unique<ControllerLogic>(rig_.Make(view)));
        };
        window_ = std::make_unique<SetupDlg>(makeLogic);
        HWND window = window_->CreateModeless(IDD_SETUP_WINDOW, nullptr);
        if (window) {
            ::ShowWindow(window, SW_SHOW);
            EXPECT_TRUE(test::PumpUntil([&] { return window_->PaintCount() > 0; }, kWait)) << "never painted";
        }
        return window;
    }

    PixelBuffer Shot(HWND window) {
        // A whole paint that began after this call: the second one from now.
        const unsigned painted = window_->PaintCount();
        EXPECT_TRUE(test::PumpUntil([&] { return window_->PaintCount() >= painted + 2; }, kWait));
        RECT frame{};
        ::GetWindowRect(window, &frame);
        return test::CaptureScreen(frame);
    }

    SetupDlg::ControlState State(C control) { return window_->GetControlState(control); }
    SetupController& Controller() { return rig_.controller(); }
    int Page() { return Controller().Progress().page; }
    void Click(HWND window, C control) { test::ClickCentre(window, State(control).rect); }

    // The controller's fakes; its own progress channel, as other window tests
    // and setup.exe runs may use the product's meanwhile. Declared first: the
    // controller goes after the window.
    test::ControllerRig rig_;
    std::unique_ptr<SetupDlg> window_;
};

TEST_F(SetupWindowWinTest, CountdownShowsThirtyFirstAndThePanelStopsIt) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(State(C::AutoStartText).text.empty());
    // The first tick comes a second after the start and shows 30.
    ASSERT_TRUE(test::PumpUntil([&] { return !State(C::AutoStartText).text.empty(); }, 3000));
    EXPECT_EQ(State(C::AutoStartText).text, L"Installation will start automatically in 30 seconds.");
    PixelBuffer shot = Shot(window);
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-countdown"));
    EXPECT_GT(test::CountDark(shot, {3, kSetupHeight - 94, kSetupWidth - 3, kSetupHeight - 57}), 50);
    EXPECT_EQ(State(C::HeaderText).text, L"1.3.3.7 official (04/02/2024)");

    // Dragged low on the screen first: the grown window must still end on the
    // work area, not behind the taskbar.
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ::SetWindowPos(window, nullptr, frame.left, work.bottom - (frame.bottom - frame.top) - 10, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Custom opens the panel: 580 pixels high, the countdown stops for good.
    Click(window, C::CustomCheck);
    ASSERT_TRUE(test::PumpUntil([&] { return State(C::CustomCheck).checked; }, kWait));
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, 580);
    ::GetWindowRect(window, &frame);
    EXPECT_EQ(frame.bottom - frame.top, 580);
    EXPECT_LE(frame.bottom, work.bottom);
    EXPECT_GE(frame.top, work.top);
    EXPECT_EQ(window_->PageHeight(), 580);
    EXPECT_FALSE(State(C::AutoStartText).visible);
    EXPECT_TRUE(State(C::AcceptCheck).visible);
    EXPECT_TRUE(::IsWindowVisible(window_->PathEdit()));
    const std::wstring shown = State(C::AutoStartText).text;
    test::PumpMessagesFor(1500);
    EXPECT_EQ(State(C::AutoStartText).text, shown);
    shot = Shot(window);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-panel-live"));
    EXPECT_EQ(shot.Height(), 580);
    EXPECT_EQ(shot.At(10, 570), RgbFromColorRef(kPanelColour));
    EXPECT_EQ(shot.At(300, kSetupHeight + 56), 0xFFFFFFu);  // the folder edit, not painted over

    // Unchecking Accept disables the main button; checking it enables it again.
    Click(window, C::AcceptCheck);
    ASSERT_TRUE(test::PumpUntil([&] { return !State(C::InstallButton).enabled; }, kWait));
    EXPECT_EQ(State(C::InstallButton).state, 3);

    // The keyboard: Tab skips the disabled button, Space toggles the marked box.
    auto marked = [&](C control) {
        return test::PumpUntil([&] { return window_->FocusMarked() == static_cast<int>(control); }, kWait);
    };
    test::PostKey(window, VK_TAB);
    EXPECT_TRUE(marked(C::CustomCheck)) << window_->FocusMarked();
    test::PostKey(window, VK_TAB);
    EXPECT_TRUE(marked(C::AcceptCheck)) << window_->FocusMarked();
    test::PostKey(window, VK_SPACE);
    ASSERT_TRUE(test::PumpUntil([&] { return State(C::InstallButton).enabled; }, kWait));
    EXPECT_TRUE(State(C::AcceptCheck).checked);
    EXPECT_EQ(State(C::InstallButton).state, 0);  // not left looking disabled for a keyboard user
    shot = Shot(window);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-focus-mark"));
    // A held Space (its auto-repeats) toggles nothing more; the Tab after them
    // shows they were handled (the mark moves on).
    for (int i = 0; i < 3; ++i)
        test::PostKey(window, VK_SPACE, true);
    test::PostKey(window, VK_TAB);
    ASSERT_TRUE(
        test::PumpUntil([&] { return window_->FocusMarked() != static_cast<int>(C::AcceptCheck); }, kWait));
    EXPECT_TRUE(State(C::AcceptCheck).checked);
    EXPECT_TRUE(State(C::InstallButton).enabled);
    // Round to "Custom"; Enter acts on the marked control, not on the main
    // button: the options panel closes and no installation starts.
    for (int i = 0; i < 12 && window_->FocusMarked() != static_cast<int>(C::CustomCheck); ++i) {
        const int before = window_->FocusMarked();
        test::PostKey(window, VK_TAB);
        ASSERT_TRUE(test::PumpUntil([&] { return window_->FocusMarked() != before; }, kWait));
    }
    ASSERT_EQ(window_->FocusMarked(), static_cast<int>(C::CustomCheck));
    test::PostKey(window, VK_RETURN);
    ASSERT_TRUE(test::PumpUntil([&] { return window_->PageHeight() != 580; }, kWait));
    EXPECT_EQ(Page(), kWelcomePage);
    EXPECT_TRUE(rig_.engines->made.empty());
    // A mouse press takes the mark away.
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
    EXPECT_TRUE(test::PumpUntil([&] { return window_->FocusMarked() == -1; }, kWait))
        << window_->FocusMarked();
}

// COM for this thread, as setup.exe's window thread has it.
struct ComApartment {
    ComApartment() { ::CoInitialize(nullptr); }
    ~ComApartment() { ::CoUninitialize(); }
};

// A screen reader's view of the welcome page (through oleacc), and what it can
// do there: the focus events of the keyboard's mark, "Custom" opening the
// options panel, a check box toggled by its default action.
TEST_F(SetupWindowWinTest, ScreenReaderHearsAndOperatesTheWelcomePage) {
    ComApartment com;
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    test::ProbedWindow page = test::ProbeAccessible(window);
    ASSERT_TRUE(page.ok);
    EXPECT_EQ(page.role, ROLE_SYSTEM_CLIENT);
    const test::ProbedItem* install = page.Find(L"Click to Install", ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->state & (STATE_SYSTEM_DEFAULT | STATE_SYSTEM_FOCUSABLE),
              STATE_SYSTEM_DEFAULT | STATE_SYSTEM_FOCUSABLE);
    EXPECT_EQ(install->defaultAction, L"Press");
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const Rect design = State(C::InstallButton).rect;
    EXPECT_EQ(install->location.left, frame.left + design.left);  // 96 DPI: design pixels are screen pixels
    EXPECT_EQ(install->location.top, frame.top + design.top);
    const test::ProbedItem* custom = page.Find(L"Custom", ROLE_SYSTEM_CHECKBUTTON);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(custom->defaultAction, L"Check");
    EXPECT_NE(page.Find(L"Close", ROLE_SYSTEM_PUSHBUTTON), nullptr);
    EXPECT_NE(page.Find(L"Minimize", ROLE_SYSTEM_PUSHBUTTON), nullptr);
    EXPECT_EQ(page.Find(L"Accept", ROLE_SYSTEM_CHECKBUTTON), nullptr);  // the closed panel's
    EXPECT_EQ(page.Find(L"Installation folder", ROLE_SYSTEM_TEXT), nullptr);

    // The keyboard's mark is the reader's focus: the main button first, then "Custom".
    {
        test::FocusEventRecorder events(window);
        test::PostKey(window, VK_TAB);
        test::PostKey(window, VK_TAB);
        ASSERT_TRUE(test::PumpUntil([&] { return events.Children().size() >= 2; }, kWait));
        EXPECT_EQ(events.Children(), (std::vector<long>{static_cast<long>(C::InstallButton) + 1,
                                                        static_cast<long>(C::CustomCheck) + 1}));
    }
    test::ProbedWindow marked = test::ProbeAccessible(window);
    ASSERT_TRUE(marked.ok);
    EXPECT_NE(marked.items[static_cast<size_t>(C::CustomCheck)].state & STATE_SYSTEM_FOCUSED, 0);
    // Enter now acts on "Custom", so the main button is no longer the default.
    EXPECT_EQ(marked.items[static_cast<size_t>(C::InstallButton)].state & STATE_SYSTEM_DEFAULT, 0);

    // "Custom" by its default action opens the panel, as a click does.
    EXPECT_EQ(page.DoDefaultAction(custom->id), S_OK);
    ASSERT_TRUE(test::PumpUntil([&] { return window_->PageHeight() == 580; }, kWait));
    test::ProbedWindow panel = test::ProbeAccessible(window);
    ASSERT_TRUE(panel.ok);
    const test::ProbedItem* accept = panel.Find(L"Accept", ROLE_SYSTEM_CHECKBUTTON);
    ASSERT_NE(accept, nullptr);
    EXPECT_NE(accept->state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(accept->defaultAction, L"Uncheck");
    const test::ProbedItem* folder = panel.Find(L"Installation folder", ROLE_SYSTEM_TEXT);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->value, window_->GetFolderText());
    EXPECT_EQ(panel.DoDefaultAction(accept->id), S_OK);
    ASSERT_TRUE(test::PumpUntil([&] { return !State(C::AcceptCheck).checked; }, kWait));
    test::ProbedWindow unchecked = test::ProbeAccessible(window);
    ASSERT_TRUE(unchecked.ok);
    EXPECT_NE(unchecked.items[static_cast<size_t>(C::InstallButton)].state & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_TRUE(rig_.engines->made.empty());  // nothing started by any of it
}

// Typing in the folder field: characters go in, but the control characters a
// multi-line edit would take (line breaks, tab, escape) do not; Tab leaves the
// field for the window's next control, and Enter in the field is the main
// button's (the window's dialog manager hands the field every key).
TEST_F(SetupWindowWinTest, TypingInTheFolderField) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Click(window, C::CustomCheck);
    ASSERT_TRUE(test::PumpUntil([&] { return ::IsWindowVisible(window_->PathEdit()) != FALSE; }, kWait));
    HWND edit = window_->PathEdit();
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    const std::wstring typed = L"D:\\\u0424\u043e\u0442\u043e 1";
    // The control characters, then one more character: once that is in, the
    // control characters before it have been handled, and none may have gone in.
    for (wchar_t c : typed + L"\r\n\t\x1b" + L"2")
        ::PostMessageW(edit, WM_CHAR, c, 1);
    ASSERT_TRUE(test::PumpUntil([&] { return window_->GetFolderText().size() >= typed.size() + 1; }, kWait))
        << platform::WideToAnsi(window_->GetFolderText());
    EXPECT_EQ(window_->GetFolderText(), typed + L"2");

    test::PostKey(window, VK_TAB);
    ASSERT_TRUE(test::PumpUntil([&] { return ::GetFocus() == window && window_->FocusMarked() >= 0; }, kWait))
        << ::GetFocus() << " " << window << " " << edit << " " << window_->FocusMarked();
    EXPECT_EQ(window_->GetFolderText(), typed + L"2");  // no tab in the folder

    // The default folder again (a typed drive that does not exist would bring a notice first).
    ::SetWindowTextW(edit, Controller().InstallDir().c_str());
    ::SetFocus(edit);
    test::PostKey(window, VK_RETURN);
    EXPECT_TRUE(test::PumpUntil([&] { return !rig_.engines->made.empty() || Page() != kWelcomePage; }, kWait))
        << "Enter in the field pressed nothing";
}

TEST_F(SetupWindowWinTest, EscapeAndCloseAskFirst) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    const DWORD main = ::GetCurrentThreadId();
    const BoxLayout box = LayoutMessageBox(kBoxDefaultWidth, kBoxDefaultHeight, true, false);
    std::atomic<bool> asked{false};
    std::atomic<bool> answered{false};
    {
        test::Driver driver([&] {
            HWND question = test::WaitForBox(main);
            if (question) {
                asked = true;
                test::ClickCentre(question, box.second);  // "No"
            }
            answered = true;
        });
        test::PostKey(window, VK_ESCAPE);
        // Until the question (if any) was answered and is gone again.
        EXPECT_TRUE(
            test::PumpUntil([&] { return answered && SkinMessageBox::LiveRepaintThreads() == 0; }, kWait));
    }
    EXPECT_TRUE(asked) << "Escape asked nothing";
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(rig_.statistics->finishReports.load(), 0);

    {
        test::Driver driver([&] {
            HWND question = test::WaitForBox(main);
            if (question)
                test::ClickCentre(question, box.first);  // "Yes"
        });
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(test::PumpUntil([&] { return rig_.statistics->finishReports.load() == 1; }, kWait));
    }
    EXPECT_TRUE(test::PumpUntil([&] { return !::IsWindowVisible(window); }, kWait));
    EXPECT_TRUE(Controller().IsClosing());
}

// Failure page, "Try Again", the installation animation with the full
// installer's progress, then the finish page shown three times in a row.
TEST_F(SetupWindowWinTest, FailureTryAgainAnimationAndFinish) {
    rig_.engines->scripts.push_back(test::FailedRun());
    rig_.engines->scripts.push_back(test::EngineScript());
    rig_.shell->process->holdUntilReleased = true;
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // The full installer "installs" the product into the folder the window shows.
    const std::wstring folder = Controller().InstallDir();
    ASSERT_TRUE(CreateDirectories(folder));
    rig_.shell->process->productToCreate =
        JoinPath(folder, platform::AnsiToWide(rig_.profile->GetMainExeNameX64()));

    test::PostKey(window, VK_RETURN);  // Enter presses the main button
    // The controller sets the page before the window shows it: wait for what the window shows.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Page() == kFailurePage && State(C::InstallButton).text == L"Try Again"; }, kWait));
    EXPECT_TRUE(State(C::InstallButton).visible);
    EXPECT_TRUE(State(C::CloseButton).visible);
    EXPECT_FALSE(State(C::MinimizeButton).visible);
    PixelBuffer shot = Shot(window);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-failure-live"));
    BMData failed;
    ASSERT_EQ(failed.Load(IDB_PRODUCT_PICTURE_FAILED), 1);
    EXPECT_EQ(shot.At(kPictureX + 155, kPictureY + 250), failed.Pixels().At(155, 250));

    Click(window, C::InstallButton);
    ASSERT_TRUE(test::PumpUntil([&] { return rig_.shell->process->WaitStarted(0); }, kWait));
    // The full installer runs: the animation works again after the failure,
    // and the disc grows to the whole window as the installer reports 1000.
    ProgressChannel channel;
    ASSERT_TRUE(channel.Open(rig_.channelName));
    // With client animations off the ripple stands still: at 500 per mille two
    // pictures half a second apart are the same; with them on, it moves.
    channel.Write("pos:500");
    ASSERT_TRUE(test::PumpUntil([&] { return Controller().Progress().installPermille == 500; }, kWait));
    // Whether the picture changes within `ms` (a young ring may still be under the disc).
    auto changesWithin = [&](DWORD ms) {
        const PixelBuffer before = Shot(window);
        for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < ms;) {
            test::PumpMessagesFor(100);
            if (test::FirstDifference(before, Shot(window)) != "")
                return true;
        }
        return false;
    };
    DisplaySettings still = ReadDisplaySettings();
    still.animations = false;
    window_->ApplyDisplaySettings(still);
    // The moving frames made before are drawn and gone once two pictures agree.
    EXPECT_TRUE(
        test::PumpUntil([&] { return test::FirstDifference(Shot(window), Shot(window)).empty(); }, kWait));
    EXPECT_FALSE(changesWithin(1000)) << "the ripple moved with animations off";
    still.animations = true;
    window_->ApplyDisplaySettings(still);
    EXPECT_TRUE(changesWithin(5000)) << "the ripple stood still with animations on";
    channel.Write("pos:1000");
    BMData finish;
    ASSERT_EQ(finish.Load(IDB_FINISH_BACKGROUND), 1);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ASSERT_TRUE(test::PumpUntil(
        [&] { return test::CaptureScreen(frame).At(5, 5) == finish.Pixels().At(5, 5); }, 30000))
        << "the disc never reached the corner";
    EXPECT_EQ(Controller().Progress().installPermille, 1000u);
    EXPECT_FALSE(State(C::CloseButton).visible);
    shot = Shot(window);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-animation-live"));

    rig_.shell->process->Release();
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Page() == kFinishPage && State(C::InstallButton).text == L"Start Lumetra PC"; }, kWait));
    // Shown three times, the link is still exactly 100 pixels wider on each side.
    EXPECT_EQ(State(C::InstallButton).rect, MainButtonRect(LangMetric(4), true));
    EXPECT_TRUE(State(C::LogoImageAlt).visible);
    EXPECT_FALSE(State(C::LogoImage).visible);
    // "Start Lumetra PC when installation finishes" was checked: the product
    // starts and the window closes by itself, without a question.
    ASSERT_TRUE(test::PumpUntil([&] { return rig_.statistics->finishReports.load() == 1; }, kWait));
    EXPECT_EQ(rig_.shell->productStarts.size(), 1u);
}

// The info view: its columns, the transfers' rows and the log lines, handed
// over from other threads and applied by the view's own.
TEST(InfoViewWinTest, ColumnsRowsAndLogLines) {
    InfoViewDlg view;
    ASSERT_TRUE(view.Open());
    HWND window = view.GetWindow();
    wchar_t caption[32] = {};
    ::GetWindowTextW(window, caption, 32);
    EXPECT_STREQ(caption, L"Info View");
    HWND list = ::GetDlgItem(window, IDC_INFO_TABLE);
    HWND log = ::GetDlgItem(window, IDC_INFO_LOG);
    HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), kInfoColumnCount);
    const wchar_t* titles[] = {L"Num", L"Start", L"End", L"Current", L"Rate", L"Speed", L"Status", L"Url"};
    for (int i = 0; i < kInfoColumnCount; ++i) {
        wchar_t text[32] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 32;
        ASSERT_TRUE(
            ::SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, titles[i]);
        EXPECT_EQ(column.cx, kInfoColumns[static_cast<size_t>(i)].width);
    }
    EXPECT_TRUE(::IsWindowVisible(list));
    EXPECT_FALSE(::IsWindowVisible(log));

    DownloadInfo info;
    for (int32_t id = 0; id < 3; ++id) {
        DownloadItemInfo item;
        item.id = id;
        item.end = 1048575;
        info.items[id] = item;
    }
    {
        test::Driver writer([&] {
            view.UpdateTransfers(info, 1000);
            view.UpdateTransfers(info, 1500);  // too soon: dropped
            view.AddLogLine("Download_Dispatch Begining.\n");
            view.AddLogLine("");
            view.AddLogLine("Download_Dispatch Endding.\n");  // applied last: all before it is in
        });
    }
    ASSERT_TRUE(test::PumpUntil([&] { return ::SendMessageW(log, LB_GETCOUNT, 0, 0) >= 2; }, kWait));
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(::SendMessageW(log, LB_GETCOUNT, 0, 0), 2);  // the empty line went nowhere
    const wchar_t* lines[] = {L"Download_Dispatch Begining.", L"Download_Dispatch Endding."};
    for (int i = 0; i < 2; ++i) {
        wchar_t line[64] = {};
        ::SendMessageW(log, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        EXPECT_STREQ(line, lines[i]);
    }
    ::SendMessageW(window, WM_COMMAND, IDC_INFO_SHOW_LOG, 0);
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_TRUE(::IsWindowVisible(log));
    view.Close();
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
}  // namespace lm
