// setup.exe carries the skinned windows' dialogs as the templates give them
// and every bitmap the skin generator drew.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "SetupResources.h"
#include "support/TestSupport.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

#pragma pack(push, 1)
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
    const DWORD base = WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;
    for (const Case& c : {Case{IDD_SETUP_WINDOW, base, 0, 414, 230}, Case{IDD_MESSAGE_BOX, base, 0, 311, 177},
                          Case{IDD_INFO_VIEW, base | WS_CAPTION | DS_MODALFRAME, 5, 803, 410}}) {
        HRSRC found = ::FindResourceW(module_.Get(), MAKEINTRESOURCEW(c.id), RT_DIALOG);
        ASSERT_NE(found, nullptr) << c.id;
        DialogTemplateEx head{};
        std::memcpy(&head, ::LockResource(::LoadResource(module_.Get(), found)), sizeof(head));
        EXPECT_EQ(head.signature, 0xFFFF) << c.id;  // an extended template
        EXPECT_EQ(head.style, c.style) << c.id;
        EXPECT_EQ(head.items, c.items) << c.id;
        EXPECT_EQ(head.cx, c.cx) << c.id;
        EXPECT_EQ(head.cy, c.cy) << c.id;
    }
}

BOOL CALLBACK CollectBitmap(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::set<int>*>(param)->insert(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    return TRUE;
}

TEST_F(SetupResourcesWinTest, EveryDrawnBitmap) {
    std::set<int> drawn;
    std::ifstream script(std::filesystem::path(test::FromHostPath(LUMETRA_SKIN_DIR "/skin.rc")));
    const std::regex line(R"(^(\d+) BITMAP )");
    for (std::string text; std::getline(script, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line))
            drawn.insert(std::stoi(match[1]));
    }
    EXPECT_GT(drawn.size(), 40u);
    std::set<int> carried;
    ::EnumResourceNamesW(module_.Get(), RT_BITMAP, CollectBitmap, reinterpret_cast<LONG_PTR>(&carried));
    EXPECT_EQ(carried, drawn);
}

}  // namespace
}  // namespace lm
