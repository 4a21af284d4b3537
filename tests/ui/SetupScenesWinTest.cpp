// setup.exe's window, page by page, through the scene seam of test builds:
// every page is captured from the screen, saved as artifacts/ui/setup-*.bmp
// and checked by a few pixels against the skin's own pictures; and the info
// view opens beside it when the debug settings file asks for it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "SetupProcess.h"
#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "WinUiTestSupport.h"
#include "support/DebugSettingsFile.h"
#include "support/TestSupport.h"
#include "ui/kit/BMData_win.h"
#include "ui/setup/ProgressRing.h"
#include "ui/setup/Ripple.h"
#include "ui/setup/SceneSeam.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

constexpr int kPaintWaitMs = 10000;
constexpr int W = kSetupWidth;
constexpr int H = kSetupHeight;
constexpr uint32_t kBand = 0xF7FBFD;    // COLORREF 0xFDFBF7 as a pixel
constexpr uint32_t kButton = 0x1B89F4;  // the main button's face, (27, 137, 244)

PixelBuffer Skin(int id) {
    BMData bitmap;
    EXPECT_EQ(bitmap.Load(id), 1) << id;
    return bitmap.Pixels();
}

// Pixels of the profile's text colour 0 (25, 140, 229) and its anti-aliased shades.
int CountBlueText(const PixelBuffer& shot, const Rect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t p = shot.At(x, y);
            const int r = (p >> 16) & 0xFF;
            const int b = p & 0xFF;
            n += b > r + 60 ? 1 : 0;
        }
    return n;
}

class SetupScenesWinTest : public ::testing::Test {
protected:
    // A scene's picture once `ready` accepts it, in `shot`; saved as
    // setup-<name>.bmp. Fatal when the window or a whole picture of it never
    // shows (the callers go on to read its pixels).
    void Scene(const std::string& scene, const std::string& name,
               const std::function<bool(const PixelBuffer&)>& ready, PixelBuffer* shot) {
        test::SetupProcess setup(scene);
        ASSERT_NE(setup.Window(), nullptr) << scene << ": no window";
        // Whole and painted (a window not yet painted is black), and what the caller waits for.
        auto whole = [&](const PixelBuffer& s) {
            return s.Width() >= W && s.Height() >= H && s.At(4, s.Height() - 4) != 0 && ready(s);
        };
        *shot = setup.CaptureWhen(whole, kPaintWaitMs);
        EXPECT_TRUE(test::SaveArtifact(*shot, "setup-" + name));
        ASSERT_TRUE(whole(*shot)) << scene << ": the expected picture never showed";
    }
};

TEST_F(SetupScenesWinTest, WelcomePageWithAndWithoutTheOptionsPanel) {
    const PixelBuffer product = Skin(IDB_PRODUCT_PICTURE);
    const PixelBuffer logo = Skin(IDB_LOGO);
    PixelBuffer shot;
    ASSERT_NO_FATAL_FAILURE(Scene(
        "welcome", "welcome", [](const PixelBuffer& s) { return s.Height() == H; }, &shot));
    ASSERT_EQ(shot.Height(), H);
    EXPECT_EQ(shot.At(10, 100), 0xFFFFFFu);
    EXPECT_EQ(shot.At(10, 380), kBand);
    EXPECT_EQ(shot.At(194, 358), kButton);  // the main button is drawn on the welcome page
    EXPECT_EQ(shot.At(kPictureX + 155, kPictureY + 60), product.At(155, 60));
    EXPECT_EQ(shot.At(10, 10), logo.At(10, 10));
    EXPECT_GT(test::CountDark(shot, {3, H - 94, W - 3, H - 57}), 50);  // the countdown's text

    ASSERT_NO_FATAL_FAILURE(Scene(
        "options", "options", [](const PixelBuffer& s) { return s.Height() == 580; }, &shot));
    ASSERT_EQ(shot.Height(), 580);
    EXPECT_EQ(shot.At(10, 570), 0xFCFEFFu);  // COLORREF 0xFFFEFC
    EXPECT_EQ(shot.At(10, 380), kBand);
    EXPECT_EQ(shot.At(300, H + 56), 0xFFFFFFu);                     // the folder edit
    EXPECT_NE(shot.At(44 + 7, H + 8 + 3 + 7), 0xFCFEFFu);           // Accept's box
    EXPECT_GT(CountBlueText(shot, {119, H + 8, 284, H + 28}), 20);  // the licence link
}

// The ring's sample points: on the ring, half-way through each quarter.
struct Quarters {
    POINT lowerLeft, upperLeft, upperRight, lowerRight;
};

// The first pixel outward from the centre along a diagonal where the two
// pictures differ (the ring).
POINT RingPoint(const PixelBuffer& plain, const PixelBuffer& ringed, int dx, int dy) {
    for (int step = 0; step < 155; ++step) {
        const int x = 155 + dx * step;
        const int y = 155 + dy * step;
        if (plain.At(x, y) != ringed.At(x, y))
            return POINT{x + 3 * dx, y + 3 * dy};  // a little into the ring
    }
    return POINT{155, 155};
}

TEST_F(SetupScenesWinTest, ProgressRingFollowsTheDownload) {
    const PixelBuffer plain = Skin(IDB_PRODUCT_PICTURE);
    const PixelBuffer ringed = Skin(IDB_PRODUCT_PICTURE_RING);
    const POINT points[4] = {RingPoint(plain, ringed, -1, 1), RingPoint(plain, ringed, -1, -1),
                             RingPoint(plain, ringed, 1, -1), RingPoint(plain, ringed, 1, 1)};
    ASSERT_NE(plain.At(points[0].x, points[0].y), ringed.At(points[0].x, points[0].y));
    struct Case {
        int percent;
        int ringedQuarters;  // lower left, upper left, upper right, lower right: clockwise
        bool numbers;
    };
    const Case cases[] = {{0, 0, false}, {25, 1, true}, {50, 2, true}, {75, 3, true}, {100, 4, false}};
    for (const Case& c : cases) {
        auto ringShown = [&](const PixelBuffer& s) {
            for (int q = 0; q < 4; ++q) {
                const PixelBuffer& expected = q < c.ringedQuarters ? ringed : plain;
                const POINT p = points[q];
                if (s.At(kPictureX + p.x, kPictureY + p.y) != expected.At(p.x, p.y))
                    return false;
            }
            return true;
        };
        const std::string percent = std::to_string(c.percent);
        PixelBuffer shot;
        ASSERT_NO_FATAL_FAILURE(Scene("progress:" + percent, "progress-" + percent, ringShown, &shot));
        ASSERT_FALSE(shot.Empty());
        EXPECT_TRUE(ringShown(shot)) << c.percent;
        EXPECT_EQ(shot.At(10, 380), 0xFFFFFFu);  // no band on the progress page
        const int percentText = CountBlueText(shot, {W - 120, H - 47, W - 20, H - 27});
        const int statusText = CountBlueText(shot, {W / 2 - 150, H - 47, W / 2 + 150, H - 27});
        EXPECT_GT(statusText, 20) << c.percent;
        if (c.numbers)
            EXPECT_GT(percentText, 10) << c.percent;
        else
            EXPECT_EQ(percentText, 0) << c.percent;
    }
}

// The time left joins the speed once three seconds of a steady download are in.
TEST_F(SetupScenesWinTest, TimeLeftShowsOnceTheSpeedIsSteady) {
    test::SetupProcess setup("progress:50");
    ASSERT_NE(setup.Window(), nullptr);
    const Rect timeLeft{20, H - 27, W / 2, H - 7};
    const Rect speed{20, H - 47, 120, H - 27};
    PixelBuffer shot =
        setup.CaptureWhen([&](const PixelBuffer& s) { return CountBlueText(s, speed) > 10; }, kPaintWaitMs);
    EXPECT_EQ(CountBlueText(shot, timeLeft), 0);
    shot = setup.CaptureWhen([&](const PixelBuffer& s) { return CountBlueText(s, timeLeft) > 20; }, 15000);
    EXPECT_TRUE(test::SaveArtifact(shot, "setup-progress-time-left"));
    EXPECT_GT(CountBlueText(shot, timeLeft), 20);
    EXPECT_GT(CountBlueText(shot, speed), 10);
}

TEST_F(SetupScenesWinTest, FailureAndFinishPages) {
    const PixelBuffer failed = Skin(IDB_PRODUCT_PICTURE_FAILED);
    PixelBuffer shot;
    ASSERT_NO_FATAL_FAILURE(Scene(
        "failure", "failure", [](const PixelBuffer& s) { return s.At(10, 380) == kBand; }, &shot));
    EXPECT_EQ(shot.At(kPictureX + 155, kPictureY + 250), failed.At(155, 250));
    EXPECT_EQ(shot.At(10, 100), 0xFFFFFFu);
    EXPECT_EQ(shot.At(194, 358), kButton);                         // "Try Again"
    EXPECT_GT(test::CountDark(shot, {30, 104, W - 30, 184}), 30);  // the download-failed text, on its card
    // A failed installation: the same page with a text of its own.
    PixelBuffer installFailed;
    ASSERT_NO_FATAL_FAILURE(Scene(
        "install-failed", "install-failed", [](const PixelBuffer& s) { return s.At(10, 380) == kBand; },
        &installFailed));
    EXPECT_EQ(installFailed.At(194, 358), kButton);  // "Try Again"
    EXPECT_GT(test::CountDark(installFailed, {30, 104, W - 30, 184}), 30);
    int differing = 0;
    for (int y = 104; y < 184; ++y)
        for (int x = 30; x < W - 30; ++x)
            differing += installFailed.At(x, y) != shot.At(x, y) ? 1 : 0;
    EXPECT_GT(differing, 100) << "the installation failure shows the download failure's text";

    const PixelBuffer finish = Skin(IDB_FINISH_BACKGROUND);
    const PixelBuffer logo = Skin(IDB_LOGO_FINISH);
    ASSERT_NO_FATAL_FAILURE(Scene(
        "finish", "finish", [&](const PixelBuffer& s) { return s.At(10, 100) == finish.At(10, 100); },
        &shot));
    EXPECT_EQ(shot.At(10, 380), kBand);
    EXPECT_EQ(shot.At(10, 10), logo.At(10, 10));
    EXPECT_EQ(shot.At(194, 358), kBand);  // the main button is a text link now
    int linkText = 0;
    for (int y = 354; y < 394; ++y)
        for (int x = 91; x < 531; ++x) {
            const uint32_t p = shot.At(x, y);
            linkText += (p & 0xFF) > 0x90 && ((p >> 16) & 0xFF) < 0x60 ? 1 : 0;  // COLORREF 0xBF5300
        }
    EXPECT_GT(linkText, 30);
}

TEST_F(SetupScenesWinTest, InstallationAnimation) {
    const PixelBuffer finish = Skin(IDB_FINISH_BACKGROUND);
    const PixelBuffer plain = Skin(IDB_PRODUCT_PICTURE_PLAIN);
    auto revealed = [&](const PixelBuffer& s, int x, int y) { return s.At(x, y) == finish.At(x, y); };

    // 0 per mille: the small disc under the percent, the picture over the ripple.
    PixelBuffer shot;
    ASSERT_NO_FATAL_FAILURE(Scene(
        "animation:0", "animation-0",
        [&](const PixelBuffer& s) {
            return revealed(s, kRippleCentreX, kRippleCentreY + 14) &&
                   s.At(kPictureX + 155, kPictureY + 60) == plain.At(155, 60);
        },
        &shot));
    EXPECT_FALSE(revealed(shot, kRippleCentreX, kRippleCentreY - 200));
    EXPECT_FALSE(revealed(shot, 5, 5));

    // 500: the disc's radius is 243, one pixel more per frame.
    ASSERT_NO_FATAL_FAILURE(Scene(
        "animation:500", "animation-500",
        [&](const PixelBuffer& s) { return revealed(s, kRippleCentreX, kRippleCentreY - 200); }, &shot));
    EXPECT_FALSE(revealed(shot, kRippleCentreX, kRippleCentreY - 300));
    EXPECT_FALSE(revealed(shot, 5, 5));

    // 1000: the finish page's background all over.
    ASSERT_NO_FATAL_FAILURE(Scene(
        "animation:1000", "animation-1000",
        [&](const PixelBuffer& s) { return revealed(s, 5, 5) && revealed(s, W - 5, 5); }, &shot));
    EXPECT_TRUE(revealed(shot, kRippleCentreX, kRippleCentreY - 300));

    // The end: the fill 0x42237E (a pixel value, not a COLORREF) and the check mark.
    ASSERT_NO_FATAL_FAILURE(Scene(
        "installed", "installed", [](const PixelBuffer& s) { return s.At(10, 10) == 0x42237Eu; }, &shot));
    EXPECT_EQ(shot.At(kPictureX + 50 + 105 + 85, kPictureY + 155), 0xFFFFFFu);
}

// High contrast (forced by the scene, as Wine cannot turn it on): every page
// is a plain surface of the system's window colour, texts in its text colour,
// links in its link colour, the main button a system-coloured face, the ring
// and the animation a bar in the highlight colour.
TEST_F(SetupScenesWinTest, HighContrastPagesUseTheSystemColours) {
    using C = SceneContrastColours;
    const uint32_t window = RgbFromColorRef(C::window);
    auto count = [](const PixelBuffer& shot, const Rect& area, uint32_t colour) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += shot.At(x, y) == colour ? 1 : 0;
        return n;
    };
    const Rect bar{111, 196, W - 111, 218};
    auto plain = [&](const PixelBuffer& s) { return s.Height() >= H && s.At(10, 380) == window; };

    PixelBuffer shot;
    ASSERT_NO_FATAL_FAILURE(Scene(
        "options+contrast", "contrast-options",
        [&](const PixelBuffer& s) { return s.Height() == 580 && plain(s); }, &shot));
    ASSERT_EQ(shot.Height(), 580);
    EXPECT_EQ(shot.At(10, 570), window);  // no panel colour
    EXPECT_EQ(shot.At(W - 20, 100), window);
    EXPECT_GT(count(shot, {3, H - 94, W - 3, H - 57}, RgbFromColorRef(C::windowText)) +
                  count(shot, {44, H + 79, W / 2 + 100, H + 159}, RgbFromColorRef(C::windowText)),
              50);  // the option texts
    EXPECT_GT(count(shot, {44, H + 8, W - 44, H + 28}, RgbFromColorRef(C::hotLight)),
              20);  // the licence link
    // The main button (rows 354 to 393): framed in the text colour, its text in the button text colour.
    EXPECT_GT(count(shot, {100, 354, W - 100, 355}, RgbFromColorRef(C::windowText)), 50);
    EXPECT_GT(count(shot, {100, 358, W - 100, 392}, RgbFromColorRef(C::buttonText)), 40);

    ASSERT_NO_FATAL_FAILURE(Scene(
        "progress:40+contrast", "contrast-progress",
        [&](const PixelBuffer& s) { return plain(s) && count(s, bar, RgbFromColorRef(C::highlight)) > 0; },
        &shot));
    // The bar is filled to 40 %.
    const int filled =
        count(shot, {bar.left, bar.top + 5, bar.right, bar.top + 6}, RgbFromColorRef(C::highlight));
    EXPECT_NEAR(filled, (bar.Width() - 4) * 40 / 100, 2);
    EXPECT_GT(count(shot, {W / 2 - 150, H - 47, W / 2 + 150, H - 27}, RgbFromColorRef(C::windowText)), 20);

    ASSERT_NO_FATAL_FAILURE(Scene(
        "animation:500+contrast", "contrast-animation",
        [&](const PixelBuffer& s) { return plain(s) && count(s, bar, RgbFromColorRef(C::highlight)) > 0; },
        &shot));
    EXPECT_EQ(shot.At(5, 5), window);  // no ripple, no disc
    EXPECT_NEAR(count(shot, {bar.left, bar.top + 5, bar.right, bar.top + 6}, RgbFromColorRef(C::highlight)),
                (bar.Width() - 4) / 2, 2);

    ASSERT_NO_FATAL_FAILURE(Scene("failure+contrast", "contrast-failure", plain, &shot));
    EXPECT_GT(count(shot, {30, 104, W - 30, 184}, RgbFromColorRef(C::windowText)), 30);
    ASSERT_NO_FATAL_FAILURE(Scene("finish+contrast", "contrast-finish", plain, &shot));
    EXPECT_EQ(shot.At(10, 100), window);  // no finish picture
    EXPECT_GT(count(shot, {91, 354, 531, 394}, RgbFromColorRef(C::hotLight)),
              30);  // the link to start the product
}

TEST_F(SetupScenesWinTest, InfoViewOpensWithTheDebugSetting) {
    {
        test::SetupProcess setup("welcome");
        ASSERT_NE(setup.Window(), nullptr);
        EXPECT_EQ(setup.FindWindowTitled(L"Info View", 500), nullptr);
    }
    test::DebugSettingsFile debugFile("[root]\r\nshow_info_view=1\r\n");
    test::SetupProcess setup("progress:25");
    ASSERT_NE(setup.Window(), nullptr);
    HWND view = setup.FindWindowTitled(L"Info View", 5000);
    ASSERT_NE(view, nullptr);
    HWND list = ::GetDlgItem(view, IDC_INFO_TABLE);
    HWND log = ::GetDlgItem(view, IDC_INFO_LOG);
    HWND header = reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 8);
    // The progress page's painter feeds the table: four transfers and the total.
    test::WaitUntil([&] { return ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 5; }, 10000, 100);
    EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
    // The log's lines written since the view opened, this scene's among them.
    bool sceneLine = false;
    const int lines = static_cast<int>(::SendMessageW(log, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < lines; ++i) {
        wchar_t line[256] = {};
        if (::SendMessageW(log, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            ::SendMessageW(log, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        sceneLine = sceneLine || std::wstring(line) == L"Test seam: scene progress:25.";
    }
    EXPECT_TRUE(sceneLine) << lines << " lines";
    // The view opens behind the setup window: its pictures are taken on top.
    ::SetWindowPos(view, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::Sleep(500);
    EXPECT_TRUE(test::SaveArtifact(test::CaptureWindow(view), "setup-info-view"));
    ::SendMessageW(view, WM_COMMAND, IDC_INFO_SHOW_LOG, 0);
    EXPECT_TRUE(::IsWindowVisible(log));
    ::Sleep(500);
    EXPECT_TRUE(test::SaveArtifact(test::CaptureWindow(view), "setup-info-view-log"));
}

}  // namespace
}  // namespace lm
