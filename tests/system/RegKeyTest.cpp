// Registry round trips in the test prefix: a temporary key under HKCU for the
// wrapper, temporary uninstall entries under HKLM for the readers. Every key a
// test creates is deleted again.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <cstring>
#include <string>

#include "system/RegKey.h"
#include "system/UninstallKey.h"

namespace lm {
namespace {

std::string UniqueName(const char* stem) {
    return std::string(stem) + "-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount());
}

// Deletes a key and everything below it, in the view given by `view`.
void DeleteKey(HKEY root, const std::string& path, REGSAM view = 0) {
    HKEY parent = nullptr;
    size_t slash = path.rfind('\\');
    if (RegOpenKeyExA(root, path.substr(0, slash).c_str(), 0, KEY_ALL_ACCESS | view, &parent) !=
        ERROR_SUCCESS) {
        return;
    }
    RegDeleteTreeA(parent, path.substr(slash + 1).c_str());
    RegDeleteKeyExA(parent, path.substr(slash + 1).c_str(), view, 0);
    RegCloseKey(parent);
}

bool KeyExists(HKEY root, const std::string& path, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class RegKeyTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteKey(HKEY_CURRENT_USER, path_); }
    const std::string path_ = "Software\\LumetraTest\\" + UniqueName("regkey");
};

TEST_F(RegKeyTest, ValuesRoundTrip) {
    {
        CMyRegKey key;
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, true), ERROR_SUCCESS);
        EXPECT_EQ(key.Path(), path_);
        EXPECT_EQ(key.SetDword("cfg_flag", 2u), ERROR_SUCCESS);
        EXPECT_EQ(key.SetString("InstallLocation", "C:\\Program Files\\Lumetra PC"), ERROR_SUCCESS);
    }
    CMyRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, false), ERROR_SUCCESS);
    uint32_t flags = 0;
    EXPECT_EQ(key.QueryDword("cfg_flag", flags), ERROR_SUCCESS);
    EXPECT_EQ(flags, 2u);
    std::string text;
    EXPECT_EQ(key.QueryString("InstallLocation", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "C:\\Program Files\\Lumetra PC");

    // Stored with its terminating NUL.
    char buffer[64];
    DWORD size = sizeof(buffer);
    EXPECT_EQ(key.QueryStringBuffer("InstallLocation", buffer, size), ERROR_SUCCESS);
    EXPECT_EQ(size, text.size() + 1);
    EXPECT_STREQ(buffer, text.c_str());
}

TEST_F(RegKeyTest, FailuresAreErrorCodes) {
    CMyRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, path_, false), ERROR_FILE_NOT_FOUND);  // no create: no key
    EXPECT_FALSE(key.IsOpen());
    uint32_t flags = 7;
    EXPECT_EQ(key.QueryDword("cfg_flag", flags), ERROR_INVALID_HANDLE);

    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, true), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("text", "abc"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword("number", 5u), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("long", std::string(250, 'p')), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("fits", std::string(199, 'p')), ERROR_SUCCESS);

    EXPECT_EQ(key.QueryDword("missing", flags), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.QueryDword("text", flags), ERROR_INVALID_DATA);  // a string is not a number
    EXPECT_EQ(flags, 7u);

    char buffer[16];
    DWORD size = sizeof(buffer);
    EXPECT_EQ(key.QueryStringBuffer("number", buffer, size), -1);  // exists, but not a string

    std::string text = "unchanged";
    EXPECT_EQ(key.QueryString("long", text), ERROR_MORE_DATA);  // beyond the 200-byte buffer
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(key.QueryString("fits", text), ERROR_SUCCESS);
    EXPECT_EQ(text, std::string(199, 'p'));

    // A read-only open cannot write; an open without create is one.
    ASSERT_EQ(key.OpenEx(HKEY_CURRENT_USER, path_, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDword("number", 6u), ERROR_ACCESS_DENIED);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, false), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDword("number", 6u), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key.QueryDword("number", flags), ERROR_SUCCESS);
    EXPECT_EQ(flags, 5u);
}

// Callers hand the text to C string functions, so it must end in a NUL even
// when the value was stored without one and fills the buffer.
TEST_F(RegKeyTest, QueryStringBufferAlwaysTerminates) {
    CMyRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, true), ERROR_SUCCESS);
    auto setRaw = [&](const char* name, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key.Handle(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    };
    setRaw("full", "abcdefgh");                         // 8 bytes, no terminator
    setRaw("short", "abcdefg");                         // 7 bytes, no terminator
    setRaw("terminated", std::string("abcdefg\0", 8));  // 8 bytes with its terminator
    ASSERT_EQ(key.SetDword("number", 5u), ERROR_SUCCESS);

    struct Case {
        const char* name;
        LONG result;
        const char* text;
    } cases[] = {
        {"full", ERROR_MORE_DATA, ""},
        {"short", ERROR_SUCCESS, "abcdefg"},
        {"terminated", ERROR_SUCCESS, "abcdefg"},
        {"number", -1, ""},
        {"missing", ERROR_FILE_NOT_FOUND, ""},
    };
    for (const Case& c : cases) {
        char buffer[8];
        std::memset(buffer, 'X', sizeof(buffer));
        DWORD size = sizeof(buffer);
        EXPECT_EQ(key.QueryStringBuffer(c.name, buffer, size), c.result) << c.name;
        ASSERT_LT(strnlen(buffer, sizeof(buffer)), sizeof(buffer)) << c.name;
        EXPECT_STREQ(buffer, c.text) << c.name;
    }
}

TEST_F(RegKeyTest, SubKeysEnumerate) {
    CMyRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_ + "\\0000", true), ERROR_SUCCESS);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_ + "\\0001", true), ERROR_SUCCESS);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, path_, false), ERROR_SUCCESS);
    DWORD count = 0;
    ASSERT_EQ(key.QuerySubKeyCount(count), ERROR_SUCCESS);
    EXPECT_EQ(count, 2u);
    std::string first, second, past;
    EXPECT_EQ(key.EnumSubKey(0, first), ERROR_SUCCESS);
    EXPECT_EQ(key.EnumSubKey(1, second), ERROR_SUCCESS);
    EXPECT_EQ(first + second, "00000001");
    EXPECT_EQ(key.EnumSubKey(2, past), ERROR_NO_MORE_ITEMS);
}

// The uninstall readers under HKLM. The test prefix is a 64-bit Windows: a
// 32-bit build's plain opens land in the 32-bit view (WOW6432Node), a 64-bit
// build's in the 64-bit view. Every expectation below is stated for both.
constexpr bool kIs64BitBuild = sizeof(void*) == 8;
constexpr REGSAM kOwnView = kIs64BitBuild ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
constexpr REGSAM kOtherView = kIs64BitBuild ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;

class UninstallKeyTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeleteKey(HKEY_LOCAL_MACHINE, kUninstallRoot + name_, KEY_WOW64_32KEY);
        DeleteKey(HKEY_LOCAL_MACHINE, kUninstallRoot + name_, KEY_WOW64_64KEY);
    }
    void Write(REGSAM view, const wchar_t* location) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kUninstallRoot + name_).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS | view, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (location) {
            RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location),
                           static_cast<DWORD>((wcslen(location) + 1) * sizeof(wchar_t)));
        }
        DWORD flags = 2;
        RegSetValueExA(key, "cfg_flag", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof(flags));
        RegCloseKey(key);
    }
    // Replaces the key's access list (SDDL text); the owner may always do that.
    bool SetAccess(REGSAM view, const char* sddl) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                                  nullptr))
            return false;
        HKEY key = nullptr;
        LONG result =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kUninstallRoot + name_).c_str(), 0, WRITE_DAC | view, &key);
        if (result == ERROR_SUCCESS) {
            result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
            RegCloseKey(key);
        }
        LocalFree(descriptor);
        return result == ERROR_SUCCESS;
    }
    bool ExistsIn(REGSAM view) const { return KeyExists(HKEY_LOCAL_MACHINE, kUninstallRoot + name_, view); }
    const std::string name_ = UniqueName("Lumetra PC test");
};

TEST_F(UninstallKeyTest, InstallLocationOfAnEarlierInstallation) {
    Write(kOwnView, L"C:\\Program Files\\Lumetra PC");
    std::wstring path;
    EXPECT_TRUE(GetInstallLocation(name_, path));
    EXPECT_EQ(path, L"C:\\Program Files\\Lumetra PC");
}

// A folder named outside the ANSI code page, and one longer than a short
// buffer, come back whole (an English system would turn the first into "?").
TEST_F(UninstallKeyTest, InstallLocationOutsideTheCodePageAndLong) {
    const std::wstring named = L"D:\\Программы\\王芳\\Lumetra PC";
    Write(kOwnView, named.c_str());
    std::wstring path;
    EXPECT_TRUE(GetInstallLocation(name_, path));
    EXPECT_EQ(path, named);
    const std::wstring deep = L"D:\\" + std::wstring(300, L'д') + L"\\Lumetra PC";
    Write(kOwnView, deep.c_str());
    EXPECT_TRUE(GetInstallLocation(name_, path));
    EXPECT_EQ(path, deep);
}

TEST_F(UninstallKeyTest, EmptyInstallLocationIsNotFound) {
    Write(kOwnView, L"");
    std::wstring path = L"stale";
    EXPECT_FALSE(GetInstallLocation(name_, path));
    EXPECT_EQ(path, L"");
}

TEST_F(UninstallKeyTest, MissingKeyFallsBackToThe32BitView) {
    // Only the other view holds the entry. A 64-bit build reads the 32-bit
    // view's entry through the fallback; for a 32-bit build the 32-bit view is
    // its own, so there is nothing to find.
    Write(kOtherView, L"C:\\Program Files\\Lumetra PC");
    std::wstring path = L"stale";
    EXPECT_EQ(GetInstallLocation(name_, path), kIs64BitBuild);
    EXPECT_EQ(path, kIs64BitBuild ? L"C:\\Program Files\\Lumetra PC" : L"");
    EXPECT_FALSE(ExistsIn(kOwnView));  // the reader created nothing
}

TEST_F(UninstallKeyTest, DwordIsReadWhenPresent) {
    Write(kOwnView, nullptr);
    uint32_t flags = 0xFFFFFFFFu;
    EXPECT_TRUE(GetUninstallDword(name_, "cfg_flag", flags));
    EXPECT_EQ(flags, 2u);
    flags = 0xFFFFFFFFu;
    EXPECT_TRUE(GetUninstallDword(name_, "missing", flags));  // key there, value missing: unchanged
    EXPECT_EQ(flags, 0xFFFFFFFFu);
}

// As on a real Windows, where setup.exe runs as invoker: the uninstall entry
// grants the user reading only. The readers still read it.
TEST_F(UninstallKeyTest, ReadOnlyEntryIsRead) {
    Write(kOwnView, L"C:\\Program Files\\Lumetra PC");
    ASSERT_TRUE(SetAccess(kOwnView, "D:P(A;;KR;;;WD)"));  // everyone may read, nobody may write
    uint32_t flags = 0xFFFFFFFFu;
    const bool dword = GetUninstallDword(name_, "cfg_flag", flags);
    std::wstring path;
    const bool location = GetInstallLocation(name_, path);
    ASSERT_TRUE(SetAccess(kOwnView, "D:P(A;;KA;;;WD)"));  // lets TearDown delete it
    EXPECT_TRUE(dword);
    EXPECT_EQ(flags, 2u);
    EXPECT_TRUE(location);
    EXPECT_EQ(path, L"C:\\Program Files\\Lumetra PC");
}

// A run on a machine without the product must leave the registry as it was:
// no empty uninstall entry in either view, whichever bitness reads.
TEST_F(UninstallKeyTest, ReadersOfAMissingEntryCreateNoKey) {
    uint32_t flags = 0xFFFFFFFFu;
    EXPECT_FALSE(GetUninstallDword(name_, "cfg_flag", flags));
    EXPECT_EQ(flags, 0xFFFFFFFFu);
    std::wstring path = L"stale";
    EXPECT_FALSE(GetInstallLocation(name_, path));
    EXPECT_EQ(path, L"");
    EXPECT_FALSE(ExistsIn(KEY_WOW64_32KEY));
    EXPECT_FALSE(ExistsIn(KEY_WOW64_64KEY));
}

}  // namespace
}  // namespace lm
