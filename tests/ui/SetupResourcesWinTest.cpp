// setup.exe carries the skinned windows' dialogs as the templates give them
// and every bitmap the skin generator drew, which decode to exactly the
// generator's pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "SetupResources.h"
#include "SkinFiles.h"
#include "support/TestSupport.h"
#include "system/WinHandles.h"
#include "ui/kit/BMData_win.h"
#include "ui/kit/GdiCanvas_win.h"

namespace lm {
namespace {

#pragma pack(push, 1)
// Packed to match the resource's bytes: cy ends at offset 26, while default alignment would pad
// the struct to 28 and the memcpy would read two bytes more than these fields.
struct DialogTemplateEx {  // the fixed start of a DLGTEMPLATEEX
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    WORD items;
    short x;
    short y;
    short cx;
    short cy;
};
#pragma pack(pop)

class SetupResourcesWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded as a data file, the program's resources can be read without running any of its
        // code. A fatal failure here keeps the test body from running.
        module_.Set(::LoadLibraryExW(test::FromHostPath(LUMETRA_SETUP_EXE).c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(module_);
    }
    ScopedModule module_;
};

TEST_F(SetupResourcesWinTest, DialogTemplates) {
    struct Case {
        int id;
        DWORD style;
        WORD items;
        short cx;
        short cy;
    };
    // Styles are compared as whole values, so a bit too many fails just as a missing one does. The
    // first two dialogs have no caption and 0 items; the info view adds a caption, a modal frame
    // and 5 items.
    const DWORD base = WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;
    for (const Case& c : {Case{IDD_SETUP_WINDOW, base, 0, 414, 230}, Case{IDD_MESSAGE_BOX, base, 0, 311, 177},
                          Case{IDD_INFO_VIEW, base | WS_CAPTION | DS_MODALFRAME, 5, 803, 410}}) {
        HRSRC found = ::FindResourceW(module_.Get(), MAKEINTRESOURCEW(c.id), RT_DIALOG);
        ASSERT_NE(found, nullptr) << c.id;
        DialogTemplateEx head{};
        // Only the fixed start is copied out; the variable-length menu, class, title and font that
        // follow it are not examined. The resource memory belongs to the module and needs no
        // freeing.
        std::memcpy(&head, ::LockResource(::LoadResource(module_.Get(), found)), sizeof(head));
        EXPECT_EQ(head.signature, 0xFFFF) << c.id;  // an extended template
        EXPECT_EQ(head.style, c.style) << c.id;
        EXPECT_EQ(head.items, c.items) << c.id;
        EXPECT_EQ(head.cx, c.cx) << c.id;
        EXPECT_EQ(head.cy, c.cy) << c.id;
    }
}

BOOL CALLBACK CollectBitmap(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    // An integer resource name is an id carried in the pointer value itself, so it is converted
    // and never dereferenced. Resources with string names are passed over and appear in neither
    // set.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::set<int>*>(param)->insert(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    return TRUE;
}

std::string SkinDir() {
    return std::filesystem::path(test::FromHostPath(LUMETRA_SKIN_DIR)).string();
}

TEST_F(SetupResourcesWinTest, EveryDrawnBitmap) {
    const std::vector<int> ids = test::SkinScriptIds(SkinDir() + "/skin.rc");
    // A set drops the script's order and duplicates, so it can be compared with the enumerated
    // ids. The equality below works both ways: a picture missing from setup.exe fails, and so does
    // one the script does not list.
    const std::set<int> drawn(ids.begin(), ids.end());
    EXPECT_GT(drawn.size(), 40u);
    std::set<int> carried;
    ::EnumResourceNamesW(module_.Get(), L"SKIN", CollectBitmap, reinterpret_cast<LONG_PTR>(&carried));
    EXPECT_EQ(carried, drawn);
    // The result of the enumeration is not checked: with no RT_BITMAP resource at all the call
    // fails without reaching the callback, and the set stays empty as wanted.
    std::set<int> unpacked;  // none left as a plain bitmap resource
    ::EnumResourceNamesW(module_.Get(), RT_BITMAP, CollectBitmap, reinterpret_cast<LONG_PTR>(&unpacked));
    EXPECT_TRUE(unpacked.empty());
}

// Both ways the program takes a skin picture (pixels for the painters, a
// bitmap for the controls) give the generator's pixels.
TEST_F(SetupResourcesWinTest, EveryBitmapDecodesToTheDrawnPixels) {
    const std::vector<int> ids = test::SkinScriptIds(SkinDir() + "/skin.rc");
    // Guards against an empty or short list, with which the loop would pass after checking little
    // or nothing.
    ASSERT_GT(ids.size(), 40u);
    for (int id : ids) {
        const PixelBuffer drawn = test::ReadSkinBmp(SkinDir() + "/skin_" + std::to_string(id) + ".bmp");
        ASSERT_FALSE(drawn.Empty()) << id;
        PixelBuffer pixels;
        ASSERT_TRUE(LoadSkinPixels(module_.Get(), id, &pixels)) << id;
        EXPECT_EQ(test::FirstDifference(pixels, drawn), "") << id;
        ScopedBitmap bitmap(LoadSkinBitmap(module_.Get(), id));
        PixelBuffer fromBitmap;
        ASSERT_TRUE(ReadBitmapPixels(bitmap.Get(), &fromBitmap)) << id;
        EXPECT_EQ(test::FirstDifference(fromBitmap, drawn), "") << id;
    }
    // An id without a picture has to give null, not a blank bitmap.
    EXPECT_EQ(LoadSkinBitmap(module_.Get(), 9999), nullptr);
}

}  // namespace
}  // namespace lm
