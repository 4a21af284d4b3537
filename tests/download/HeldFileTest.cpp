// The verified download held for the installer: its digest read through the
// held handle, and on Windows no writer, deleter or renamer while it is held
// (nor while the engine writes it).
#include <gtest/gtest.h>

#include <string>

#include "download/HeldFile.h"
#include "download/Md5.h"
#include "download/OutputFile.h"
#include "support/TestSupport.h"
#include "system/Platform.h"
#include "system/Strings.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace lm {
namespace {

TEST(HeldFileTest, DigestIsTheWholeFilesAcrossReadChunks) {
    test::ScratchDir dir;
    // Longer than one read, not a multiple of it.
    std::string bytes(3 * 1048576 + 17, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    test::WriteFileText((dir.Path() / "payload.exe").string(), bytes);
    const std::string expected = Md5HexOfBuffer(bytes.data(), bytes.size());

    HeldFile held;
    ASSERT_TRUE(held.Open(platform::AnsiToWide((dir.Path() / "payload.exe").string())));
    EXPECT_TRUE(held.Matches(expected));
    EXPECT_TRUE(held.Matches(AsciiLower(expected)));
    EXPECT_FALSE(held.Matches(Md5HexOfBuffer("x", 1)));
    EXPECT_FALSE(held.Matches(""));
    held.Close();
    EXPECT_FALSE(held.Matches(expected));  // closed: nothing to read

    EXPECT_FALSE(held.Open(platform::AnsiToWide((dir.Path() / "missing.exe").string())));
}

#ifdef _WIN32
DWORD OpenError(const std::wstring& path, DWORD access) {
    HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(handle);
    return ERROR_SUCCESS;
}

TEST(HeldFileTest, NobodyWritesDeletesOrRenamesAHeldFile) {
    test::ScratchDir dir;
    const std::wstring path = platform::AnsiToWide((dir.Path() / "payload.exe").string());
    const std::wstring moved = platform::AnsiToWide((dir.Path() / "moved.exe").string());
    test::WriteFileText((dir.Path() / "payload.exe").string(), "MZ payload");
    {
        HeldFile held;
        ASSERT_TRUE(held.Open(path));
        EXPECT_EQ(OpenError(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(OpenError(path, DELETE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(DeleteFileW(path.c_str()));
        EXPECT_FALSE(MoveFileW(path.c_str(), moved.c_str()));
        // Readers (the signature check, the system starting the program) may.
        EXPECT_EQ(OpenError(path, GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_TRUE(held.Matches(Md5HexOfBuffer("MZ payload", 10)));
    }
    EXPECT_EQ(OpenError(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST(HeldFileTest, NobodyElseWritesTheFileWhileItDownloads) {
    test::ScratchDir dir;
    const std::wstring path = platform::AnsiToWide((dir.Path() / "payload.exe").string());
    OutputFile file;
    ASSERT_TRUE(file.Open(path, 4096));
    EXPECT_EQ(OpenError(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(OpenError(path, DELETE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(OpenError(path, GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS));  // the segment digests
    // Nor can the file be held while the engine still has it open for writing.
    HeldFile held;
    EXPECT_FALSE(held.Open(path));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(held.Open(path));
}
#endif

}  // namespace
}  // namespace lm
