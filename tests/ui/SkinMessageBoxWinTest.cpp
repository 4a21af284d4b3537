// The skinned message boxes under Wine: what each entry answers for every way
// of closing, boxes asked from a worker thread and boxes inside boxes, the
// repaint thread's end, the GDI objects of many boxes, and one screenshot per
// box kind in English, German and Japanese (build artifacts, checked by
// sampled pixels).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>
#include <string>

#include "SetupResources.h"
#include "AccessibleProbe.h"
#include "WinUiTestSupport.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

enum class Kind { Notice, Question, Sized };
enum class Way {
    First,
    Second,
    CloseButton,
    Escape,
    Enter,
    TabEnter,
    ArrowSpace,
    HeldEnterThenEscape,
    WmClose,
    AltF4
};

const char* Name(Kind kind) {
    return kind == Kind::Notice ? "notice" : kind == Kind::Question ? "question" : "sized";
}

BoxLayout LayoutOf(Kind kind) {
    if (kind == Kind::Sized)
        return LayoutMessageBox(600, 260, true, true);
    return LayoutMessageBox(480, 225, kind == Kind::Question, false);
}

int Ask(Kind kind, HWND owner, const std::wstring& title = L"Lumetra PC",
        const std::wstring& message = L"Are you sure?", const std::wstring& first = L"Yes",
        const std::wstring& second = L"No") {
    switch (kind) {
        case Kind::Notice:
            return ShowSkinMessage(owner, title, message, first);
        case Kind::Question:
            return AskSkinQuestion(owner, title, message, first, second);
        case Kind::Sized:
            return AskSkinQuestionSized(owner, title, message, first, second, 600, 260);
    }
    return 0;
}

void Close(HWND box, Kind kind, Way way) {
    const BoxLayout layout = LayoutOf(kind);
    switch (way) {
        case Way::First:
            test::ClickCentre(box, layout.first);
            break;
        case Way::Second:
            test::ClickCentre(box, layout.second);
            break;
        case Way::CloseButton:
            test::ClickCentre(box, layout.close);
            break;
        case Way::Escape:
            test::PostKey(box, VK_ESCAPE);
            break;
        case Way::Enter:
            test::PostKey(box, VK_RETURN);
            break;
        case Way::TabEnter:
            test::PostKey(box, VK_TAB);
            test::PostKey(box, VK_RETURN);
            break;
        case Way::ArrowSpace:
            test::PostKey(box, VK_RIGHT);
            test::PostKey(box, VK_SPACE);
            break;
        case Way::HeldEnterThenEscape:
            // The repeats of an Enter held from before the box opened answer nothing.
            test::PostKey(box, VK_RETURN, true);
            test::PostKey(box, VK_RETURN, true);
            test::PostKey(box, VK_ESCAPE);
            break;
        case Way::WmClose:
            ::PostMessageW(box, WM_CLOSE, 0, 0);
            break;
        case Way::AltF4:
            ::PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

class SkinMessageBoxWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = owner.Open();
        ASSERT_NE(owner_, nullptr);
    }
    // Opens a box of `kind` over the owner and closes it `way` from a driver thread.
    int OpenAndClose(Kind kind, Way way, RECT* boxRect = nullptr) {
        const DWORD thread = ::GetCurrentThreadId();
        test::Driver driver([&] {
            HWND box = test::WaitForBox(thread);
            if (!box)
                return;
            if (boxRect)
                ::GetWindowRect(box, boxRect);
            Close(box, kind, way);
        });
        return Ask(kind, owner_);
    }

    test::OwnerWindow owner;
    HWND owner_ = nullptr;
};

TEST_F(SkinMessageBoxWinTest, EveryWayOfClosingGivesTheEntrysAnswer) {
    struct Case {
        Kind kind;
        Way way;
        int expected;
    };
    const Case cases[] = {
        {Kind::Notice, Way::First, 1629},
        {Kind::Notice, Way::CloseButton, 1612},
        {Kind::Notice, Way::Escape, 1628},
        {Kind::Notice, Way::Enter, 1629},  // the focused (only) button
        {Kind::Notice, Way::TabEnter, 1629},
        {Kind::Notice, Way::HeldEnterThenEscape, 1628},
        {Kind::Notice, Way::WmClose, 1628},
        {Kind::Notice, Way::AltF4, 1628},
        {Kind::Question, Way::First, 1629},
        {Kind::Question, Way::Second, 1630},
        {Kind::Question, Way::CloseButton, 1630},
        {Kind::Question, Way::Escape, 1630},
        {Kind::Question, Way::Enter, 1629},  // "Yes" has the focus first
        {Kind::Question, Way::TabEnter, 1630},
        {Kind::Question, Way::ArrowSpace, 1630},
        {Kind::Question, Way::HeldEnterThenEscape, 1630},
        {Kind::Sized, Way::First, 1629},
        {Kind::Sized, Way::Second, 1630},
        {Kind::Sized, Way::Escape, 1630},
        {Kind::Sized, Way::TabEnter, 1630},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenAndClose(c.kind, c.way), c.expected) << Name(c.kind) << " " << static_cast<int>(c.way);
        // However it ended, the box's repaint thread ended with it.
        EXPECT_EQ(SkinMessageBox::LiveRepaintThreads(), 0) << Name(c.kind) << " " << static_cast<int>(c.way);
        EXPECT_TRUE(::IsWindowEnabled(owner_));  // the owner works again
    }
}

// Escape and Enter end the box from the keyboard: the repaint thread must be
// gone by the time the window is, not only when the object is freed.
TEST_F(SkinMessageBoxWinTest, RepaintThreadEndsWithTheWindow) {
    const DWORD main = ::GetCurrentThreadId();
    for (const auto& [key, answer] : {std::pair<WPARAM, int>{VK_ESCAPE, kBoxSecondButtonId},
                                      std::pair<WPARAM, int>{VK_RETURN, kBoxFirstButtonId}}) {
        SkinMessageBox box(true, 1);
        box.SetTexts(L"Lumetra PC", L"Are you sure?", L"Yes", L"No");
        {
            test::Driver driver([&] { test::PostKey(test::WaitForBox(main), key); });
            box.RunModal(IDD_MESSAGE_BOX, owner_);
        }
        EXPECT_EQ(SkinMessageBox::LiveRepaintThreads(), 0) << key;
        EXPECT_EQ(box.GetResult(), answer) << key;
    }
}

// A screen reader hears the question (its text and buttons, the first one
// focused and default) and answers it by a button's default action.
TEST_F(SkinMessageBoxWinTest, ScreenReaderHearsTheQuestionAndAnswersIt) {
    ::CoInitialize(nullptr);
    const DWORD main = ::GetCurrentThreadId();
    std::wstring name;
    long role = 0;
    std::vector<test::ProbedItem> items;
    HRESULT acted = E_FAIL;
    int answer = 0;
    std::atomic<bool> driverDone{false};
    {
        test::Driver driver([&] {
            ::CoInitialize(nullptr);
            HWND box = test::WaitForBox(main);
            {
                test::ProbedWindow probe = test::ProbeAccessible(box);
                name = probe.name;
                role = probe.role;
                items = probe.items;
                const test::ProbedItem* no = probe.Find(L"No", ROLE_SYSTEM_PUSHBUTTON);
                acted = no ? probe.DoDefaultAction(no->id) : E_FAIL;
                if (FAILED(acted))
                    test::PostKey(box, VK_ESCAPE);  // the box must end either way
            }  // releasing the object is a call into this (main) thread's apartment
            ::CoUninitialize();
            driverDone = true;
        });
        answer = Ask(Kind::Question, owner_, L"Lumetra PC", L"Are you sure?", L"Yes", L"No");
        // The driver's last calls (the object's release) are served by this
        // thread's messages: pump until it is done, then join it.
        EXPECT_TRUE(test::PumpUntil([&] { return driverDone.load(); }, 20000));
    }
    ::CoUninitialize();
    EXPECT_EQ(acted, S_OK);
    EXPECT_EQ(answer, 1630);
    EXPECT_EQ(name, L"Lumetra PC");
    EXPECT_EQ(role, ROLE_SYSTEM_DIALOG);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, L"Are you sure?");
    EXPECT_EQ(items[0].role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(items[1].name, L"Yes");
    EXPECT_EQ(items[1].state & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT),
              STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT);
    EXPECT_EQ(items[2].name, L"No");
    EXPECT_EQ(items[2].defaultAction, L"Press");
    EXPECT_EQ(items[3].role, ROLE_SYSTEM_PUSHBUTTON);  // the close button, named by the window's language
    EXPECT_FALSE(items[3].name.empty());
}

TEST_F(SkinMessageBoxWinTest, BoxesOpenCentredAtTheirDesignSize) {
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        Kind kind;
        int width;
        int height;
    };
    for (const Case& c : {Case{Kind::Notice, 480, 225}, Case{Kind::Sized, 600, 260}}) {
        RECT box{};
        OpenAndClose(c.kind, Way::Escape, &box);
        EXPECT_EQ(box.right - box.left, c.width) << Name(c.kind);
        EXPECT_EQ(box.bottom - box.top, c.height) << Name(c.kind);
        EXPECT_EQ(box.left, (screenWidth - c.width) / 2) << Name(c.kind);
        EXPECT_EQ(box.top, (screenHeight - c.height) / 2) << Name(c.kind);
    }
}

// A worker thread asks: the box runs on the owner's (main) thread while the
// main thread goes on pumping, and the worker gets the answer.
TEST_F(SkinMessageBoxWinTest, WorkerThreadsAskThroughTheWindowThread) {
    const DWORD main = ::GetCurrentThreadId();
    std::atomic<int> answer{0};
    std::atomic<DWORD> boxThread{0};
    {
        test::Driver clicker([&] {
            HWND box = test::WaitForBox(main);
            boxThread = ::GetWindowThreadProcessId(box, nullptr);
            Close(box, Kind::Sized, Way::First);
        });
        test::Driver worker([&] { answer = Ask(Kind::Sized, owner_); });
        EXPECT_TRUE(test::PumpUntil([&] { return answer != 0; }, 20000));
    }
    EXPECT_EQ(answer, 1629);
    EXPECT_EQ(boxThread, main);
}

// Two boxes at once (a question from a worker while the quit question is
// open): the inner one closes on its own and the outer one still answers.
// The product asks every box over its window, also while another box is up
// (a worker's question during the quit question): the inner box answers on
// its own, and closing it leaves the window disabled until the outer box ends.
TEST_F(SkinMessageBoxWinTest, ABoxInsideABoxClosesOnItsOwn) {
    const DWORD main = ::GetCurrentThreadId();
    std::atomic<int> inner{0};
    std::atomic<DWORD> innerThread{0};
    std::atomic<HWND> innerOwner{nullptr};
    std::atomic<bool> enabledBetween{true};
    test::Driver driver([&] {
        HWND outer = test::WaitForBox(main);
        {
            test::Driver clicker([&] {
                HWND box = test::WaitForBox(main, outer);
                innerThread = ::GetWindowThreadProcessId(box, nullptr);
                innerOwner = ::GetWindow(box, GW_OWNER);
                Close(box, Kind::Question, Way::First);
            });
            inner = Ask(Kind::Question, owner_);  // from this worker thread, over the window
        }
        enabledBetween = ::IsWindowEnabled(owner_) != FALSE;
        Close(outer, Kind::Question, Way::Second);
    });
    EXPECT_EQ(Ask(Kind::Question, owner_), 1630);
    EXPECT_EQ(inner, 1629);
    EXPECT_EQ(innerThread, main);
    EXPECT_EQ(innerOwner.load(), owner_);
    EXPECT_FALSE(enabledBetween) << "the window came back while the outer box was still up";
    EXPECT_TRUE(::IsWindowEnabled(owner_));
    EXPECT_EQ(SkinMessageBox::LiveRepaintThreads(), 0);
}

// Every GDI object of a box has an owner: the count stays flat across many
// boxes and many paints (each box creates its font, bitmaps and canvas).
TEST_F(SkinMessageBoxWinTest, GdiObjectsStayFlatAcrossBoxesAndPaints) {
    for (int i = 0; i < 3; ++i)  // warm-up: the system's own caches
        OpenAndClose(Kind::Question, Way::First);
    const int before = test::CountGdiObjects();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(OpenAndClose(Kind::Question, i % 2 ? Way::First : Way::Escape), i % 2 ? 1629 : 1630) << i;
    const int afterBoxes = test::CountGdiObjects();
    EXPECT_LE(afterBoxes - before, 2) << before << " -> " << afterBoxes;

    const DWORD main = ::GetCurrentThreadId();
    int paintGrowth = -1;
    {
        test::Driver painter([&] {
            HWND box = test::WaitForBox(main);
            SkinMessageBox* object = test::BoxOf(box);
            const int start = test::CountGdiObjects();
            for (int i = 0; i < 1000 && object; ++i)
                object->OnPaint();
            paintGrowth = test::CountGdiObjects() - start;
            Close(box, Kind::Question, Way::First);
        });
        Ask(Kind::Question, owner_);
    }
    EXPECT_LE(paintGrowth, 2);
    EXPECT_GE(paintGrowth, -2);
}

// ---------------------------------------------------------------- screenshots

uint32_t Luma(uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
}

int CountIn(const PixelBuffer& picture, const Rect& rect, const std::function<bool(uint32_t)>& test) {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += test(picture.At(x, y)) ? 1 : 0;
    return n;
}

TEST_F(SkinMessageBoxWinTest, ScreenshotsInEnglishGermanAndJapanese) {
    struct Language {
        const char* tag;
        int id;
    };
    const DWORD main = ::GetCurrentThreadId();
    const RECT ownerRect = [&] {
        RECT r{};
        ::GetWindowRect(owner_, &r);
        return r;
    }();
    constexpr int kMargin = 40;
    const RECT area{ownerRect.left - kMargin, ownerRect.top - kMargin, ownerRect.right + kMargin,
                    ownerRect.bottom + kMargin};
    for (const Language& language :
         {Language{"en", 0x0409}, Language{"de", 0x0407}, Language{"ja", 0x0411}}) {
        SelectLanguage(L"Lumetra PC", language.id);
        for (Kind kind : {Kind::Notice, Kind::Question, Kind::Sized}) {
            const std::string name = std::string("box-") + Name(kind) + "-" + language.tag;
            std::wstring message;
            std::wstring first;
            std::wstring second;
            if (kind == Kind::Notice) {
                message = GetString(35);
                first = GetString(11);
            } else if (kind == Kind::Question) {
                message = GetString(92);
                first = GetString(19);
                second = GetString(20);
            } else {
                message = GetString(89) + L"\n" + GetString(90) + L"\n\n" + GetString(91);
                first = GetString(58);
                second = GetString(22);
            }
            PixelBuffer shot;
            RECT box{};
            {  // the driver is joined before the picture is checked
                test::Driver driver([&] {
                    HWND window = test::WaitForBox(main);
                    if (!window)
                        return;
                    ::GetWindowRect(window, &box);
                    EXPECT_TRUE(test::WaitForBoxPaints(window, 2)) << name;
                    shot = test::CaptureScreen(area);
                    Close(window, kind, Way::First);
                });
                Ask(kind, owner_, L"Lumetra PC", message, first, second);
            }
            ASSERT_FALSE(shot.Empty()) << name;
            EXPECT_TRUE(test::SaveArtifact(shot, name)) << name;

            // Sampled pixels, in box coordinates.
            const int bx = box.left - area.left;
            const int by = box.top - area.top;
            const int height = box.bottom - box.top;
            const BoxLayout layout = LayoutOf(kind);
            auto at = [&](int x, int y) { return shot.At(bx + x, by + y); };
            EXPECT_EQ(at(4, 4), RgbFromColorRef(kBoxTitleBandColour)) << name;
            EXPECT_EQ(at(4, height - 4), RgbFromColorRef(kBoxBottomBandColour)) << name;
            EXPECT_EQ(at(4, height / 2 + 40), 0xFFFFFFu) << name;
            const uint32_t button = at(layout.first.left + 4, layout.first.top + 16);
            EXPECT_GT(button & 0xFF, ((button >> 16) & 0xFF) + 100) << name << ": the button's blue";
            const uint32_t icon = at(layout.icon.left + layout.icon.Width() / 4 + 1,
                                     layout.icon.top + layout.icon.Height() / 2);
            EXPECT_GT(icon & 0xFF, ((icon >> 16) & 0xFF) + 100) << name << ": the icon's blue";
            // Texts: white on the title band, dark in the message, white on the button.
            const Rect title = layout.title.Offset(bx, by);
            EXPECT_GT(CountIn(shot, title, [](uint32_t p) { return Luma(p) > 600; }), 15) << name;
            const Rect text = layout.message.Offset(bx, by);
            EXPECT_GT(CountIn(shot, text, [](uint32_t p) { return Luma(p) < 400; }), 100) << name;
            const Rect face = layout.first.Offset(bx, by);
            EXPECT_GT(CountIn(shot, face, [](uint32_t p) { return Luma(p) > 700; }), 10) << name;
            // The owner's drop shadow beside it.
            EXPECT_NE(shot.At(kMargin - 1, kMargin + 100), shot.At(2, kMargin + 100)) << name;
        }
    }
    SelectLanguage(L"Lumetra PC", 0x0409);
}

}  // namespace
}  // namespace lm
