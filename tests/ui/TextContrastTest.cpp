// Every informative text of the setup window against the pixels it is drawn
// on, with the skin's real pictures: a contrast of at least 4.5 : 1 (WCAG AA)
// for the normal and the hover colour. Disabled texts are exempt, and the main
// button's large text on the brand blue is the brand's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SkinBitmaps.h"
#include "SkinFiles.h"
#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "ui/setup/PageComposer.h"
#include "ui/setup/SetupLayout.h"

namespace lm {
namespace {

constexpr int W = kSetupWidth;
constexpr int H = kSetupHeight;
constexpr double kNeeded = 4.5;

double Luminance(uint32_t rgb) {
    auto channel = [](uint32_t value) {
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast of `colour` (COLORREF) against the page's pixels in `area`.
double LowestContrast(const PixelBuffer& page, const Rect& area, uint32_t colour) {
    double lowest = 21.0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, page.Height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, page.Width()); ++x)
            lowest = std::min(lowest, Contrast(page.At(x, y), RgbFromColorRef(colour)));
    return lowest;
}

PixelBuffer Skin(int id) {
    return test::ReadSkinBmp(std::string(LUMETRA_SKIN_DIR) + "/skin_" + std::to_string(id) + ".bmp");
}

TEST(TextContrastTest, InformativeTextsStandOutFromTheirBackground) {
    // Check the formula on the figures everyone quotes: black on white 21 : 1,
    // #767676 on white just above 4.5 : 1.
    ASSERT_NEAR(Contrast(0x000000, 0xFFFFFF), 21.0, 0.01);
    ASSERT_NEAR(Contrast(0x767676, 0xFFFFFF), 4.54, 0.01);

    const PixelBuffer welcome = Skin(IDB_WELCOME_BACKGROUND);
    const PixelBuffer finish = Skin(IDB_FINISH_BACKGROUND);
    const PixelBuffer product = Skin(IDB_PRODUCT_PICTURE);
    const PixelBuffer ringed = Skin(IDB_PRODUCT_PICTURE_RING);
    const PixelBuffer failed = Skin(IDB_PRODUCT_PICTURE_FAILED);
    ASSERT_FALSE(welcome.Empty() || finish.Empty() || product.Empty() || ringed.Empty() || failed.Empty());

    PagePictures pictures;
    pictures.welcome = &welcome;
    pictures.finish = &finish;
    pictures.product = &product;
    pictures.ringed = &ringed;
    pictures.failed = &failed;
    PixelBuffer welcomePage, panelPage, progressPage, failurePage, finishPage;
    ComposeWelcomePage(welcomePage, H, pictures, false);
    ComposeWelcomePage(panelPage, H + kOptionsPanelHeight, pictures, true);
    ComposeProgressPage(progressPage, H, pictures, 40);
    ComposeFailurePage(failurePage, H, pictures);
    ComposeFinishPage(finishPage, H, pictures);

    LayoutInputs inputs;
    inputs.metrics = {75, 165, 55, 320, 240};  // the English row
    const SkinColours2 text = GetProductConfig()->GetSkinColours2();
    inputs.textColours = {text[0], text[1], text[2], text[3]};

    struct Sample {
        std::string what;
        const PixelBuffer* page;
        Rect area;
        uint32_t colour;
    };
    std::vector<Sample> samples;
    for (const ControlDef& def : SetupLayout(inputs)) {
        const bool texts = def.kind == ControlKind::Text || def.kind == ControlKind::Link ||
                           def.kind == ControlKind::CheckBox;
        if (!texts)
            continue;
        Rect area = def.rect;
        if (def.kind == ControlKind::CheckBox)
            area = {def.rect.left + def.textArea.x, def.rect.top + def.textArea.y,
                    def.rect.left + def.textArea.x + def.textArea.width,
                    def.rect.top + def.textArea.y + def.textArea.height};
        const PixelBuffer* page = IsOptionsPanelControl(def.control) ? &panelPage : &welcomePage;
        const std::string what = "control " + std::to_string(static_cast<int>(def.control));
        samples.push_back({what, page, area, def.textColours[0]});
        samples.push_back({what + " hovered", page, area, def.textColours[1]});
    }
    // What the painters draw themselves: the progress texts, the failure
    // message, the finish page's link.
    samples.push_back({"progress texts", &progressPage, {20, H - 47, W - 20, H - 7}, text[0]});
    samples.push_back({"failure message", &failurePage, kFailureTextRect, text[3]});
    const Rect link = MainButtonRect(inputs.metrics[4], true);
    samples.push_back({"finish link", &finishPage, link, kFinishLinkColours[0]});
    samples.push_back({"finish link hovered", &finishPage, link, kFinishLinkColours[1]});

    for (const Sample& s : samples) {
        const double contrast = LowestContrast(*s.page, s.area, s.colour);
        std::printf("%-24s %5.2f : 1\n", s.what.c_str(), contrast);
        EXPECT_GE(contrast, kNeeded) << s.what << " (COLORREF 0x" << std::hex << s.colour << ")";
    }
}

}  // namespace
}  // namespace lm
