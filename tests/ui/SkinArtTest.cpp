// The skin's bitmaps as the build drew them: every number at its size, each
// piece carrying the colour of the place the program draws it on (bitmaps are
// copied opaquely), and the product pictures with and without the progress
// ring differing only in one centred ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SkinBitmaps.h"
#include "SkinFiles.h"

namespace lm {
namespace {

// A skin bitmap as make_skin.py wrote it; empty when unreadable.
PixelBuffer Load(int id) {
    return test::ReadSkinBmp(std::string(LUMETRA_SKIN_DIR) + "/skin_" + std::to_string(id) + ".bmp");
}

std::vector<uint32_t> PixelsOf(const PixelBuffer& picture) {
    return {picture.Data(), picture.Data() + static_cast<size_t>(picture.Width()) * picture.Height()};
}

// The fills the program paints around the pieces (COLORREF in its code).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBottomBand = 0xF7FBFD;  // COLORREF 0xFDFBF7
constexpr uint32_t kPanel = 0xFCFEFF;       // COLORREF 0xFFFEFC
constexpr uint32_t kBoxTitle = 0x4A47B5;    // COLORREF 0xB5474A
constexpr uint32_t kAnimationKey = 0x42237E;

TEST(SkinArtTest, EveryBitmapAtItsSize) {
    struct Case {
        std::vector<int> ids;
        int width;
        int height;
    };
    const Case cases[] = {
        {{191, 185}, 622, 405},
        {{190, 183, 182, 132}, 311, 311},
        {{133}, 255, 255},
        {{184}, 9, 9},
        {{140, 143, 142, 148, 144, 147, 146, 149, 151, 150, 179, 178, 180}, 17, 21},
        {{138, 139, 187, 188}, 129, 44},
        {{157, 158, 159, 160}, 14, 14},
        {{165, 166, 167, 168}, 13, 7},
        {{171, 170, 169}, 26, 26},
        {{175}, 30, 30},
        {{192}, 52, 52},
        {{176, 174, 177}, 100, 32},
        // The message box's pieces for 144 DPI: each side times 1.5, truncated.
        {{1179, 1178, 1180}, 25, 31},
        {{1175}, 45, 45},
        {{1192}, 78, 78},
        {{1176, 1174, 1177}, 150, 48},
    };
    for (const Case& c : cases) {
        for (int id : c.ids) {
            const PixelBuffer bitmap = Load(id);
            EXPECT_EQ(bitmap.Width(), c.width) << id;
            EXPECT_EQ(bitmap.Height(), c.height) << id;
        }
    }
}

TEST(SkinArtTest, PiecesCarryTheColourOfTheirPlace) {
    struct Case {
        std::vector<int> ids;
        uint32_t colour;
    };
    const Case cases[] = {
        {{140, 144, 138, 187, 175, 192, 184, 1175, 1192}, kWhite},
        {{176, 174, 177, 165, 166, 167, 168, 1176, 1174, 1177}, kBottomBand},
        {{157, 158, 159, 160, 171, 170, 169}, kPanel},
        {{179, 1179}, kBoxTitle},
        {{133}, kAnimationKey},
    };
    for (const Case& c : cases) {
        for (int id : c.ids) {
            const PixelBuffer b = Load(id);
            ASSERT_FALSE(b.Empty()) << id;
            for (const auto& [x, y] :
                 {std::pair{0, 0}, {b.Width() - 1, 0}, {0, b.Height() - 1}, {b.Width() - 1, b.Height() - 1}})
                EXPECT_EQ(b.At(x, y), c.colour) << id << " at " << x << "," << y;
        }
    }
    // The welcome background is plain white.
    const PixelBuffer welcome = Load(IDB_WELCOME_BACKGROUND);
    for (uint32_t pixel : PixelsOf(welcome))
        ASSERT_EQ(pixel, kWhite);
}

// The finish page's logo and window buttons are cut from its background.
TEST(SkinArtTest, FinishPagePiecesMatchTheFinishBackground) {
    const PixelBuffer background = Load(IDB_FINISH_BACKGROUND);
    struct Case {
        int id;
        int x;
        int y;
    };
    for (const Case& c : {Case{IDB_LOGO_FINISH, 0, 0}, Case{IDB_LOGO_ALT_FINISH, 0, 0},
                          Case{IDB_CLOSE_FINISH, 600, 0}, Case{IDB_MINIMISE_FINISH, 580, 0}}) {
        const PixelBuffer piece = Load(c.id);
        ASSERT_FALSE(piece.Empty()) << c.id;
        for (const auto& [x, y] : {std::pair{0, 0}, {piece.Width() - 1, 0}, {0, piece.Height() - 1}})
            EXPECT_EQ(piece.At(x, y), background.At(c.x + x, c.y + y)) << c.id << " at " << x << "," << y;
    }
}

// The progress ring is revealed by copying parts of the ringed picture over
// the plain one, so the two must agree everywhere except one ring around the
// picture's centre, which must differ all the way round.
TEST(SkinArtTest, RingPairDiffersOnlyInOneCentredRing) {
    const PixelBuffer plain = Load(IDB_PRODUCT_PICTURE);
    const PixelBuffer ringed = Load(IDB_PRODUCT_PICTURE_RING);
    ASSERT_EQ(plain.Width(), ringed.Width());
    ASSERT_EQ(plain.Height(), ringed.Height());
    ASSERT_FALSE(plain.Empty());
    double inner = 1e9;
    double outer = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            if (plain.At(x, y) != ringed.At(x, y)) {
                const double r = std::hypot(x + 0.5 - 155.5, y + 0.5 - 155.5);
                inner = std::min(inner, r);
                outer = std::max(outer, r);
            }
        }
    }
    EXPECT_GT(inner, 120.0);
    EXPECT_LE(outer, 155.5);  // inside the picture
    EXPECT_LT(outer - inner, 16.0);
    // Centred to the pixel: the differences are mirror-symmetric about both middle lines.
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            const bool differs = plain.At(x, y) != ringed.At(x, y);
            ASSERT_EQ(differs, plain.At(310 - x, y) != ringed.At(310 - x, y)) << x << "," << y;
            ASSERT_EQ(differs, plain.At(x, 310 - y) != ringed.At(x, 310 - y)) << x << "," << y;
        }
    }
    // Everything well inside that ring differs: no gap anywhere around it.
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            const double r = std::hypot(x + 0.5 - 155.5, y + 0.5 - 155.5);
            if (r > inner + 1.5 && r < outer - 1.5) {
                ASSERT_NE(plain.At(x, y), ringed.At(x, y)) << x << "," << y;
            }
        }
    }
}

// The animation leaves out pure white pixels of its picture and the key colour
// of the finished picture: only the background may have them.
TEST(SkinArtTest, AnimationPicturesKeepTheirKeyColoursToTheBackground) {
    const PixelBuffer plain = Load(IDB_PRODUCT_PICTURE_PLAIN);
    ASSERT_FALSE(plain.Empty());
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            if (std::hypot(x + 0.5 - 155.5, y + 0.5 - 155.5) < 120) {
                ASSERT_NE(plain.At(x, y), kWhite) << x << "," << y;
            }
        }
    }
    const PixelBuffer installed = Load(IDB_INSTALLED_PICTURE);
    int keyed = 0;
    for (uint32_t pixel : PixelsOf(installed))
        keyed += pixel == kAnimationKey ? 1 : 0;
    EXPECT_GT(keyed, installed.Width() * installed.Height() / 2);
    EXPECT_LT(keyed, installed.Width() * installed.Height());
}

}  // namespace
}  // namespace lm
