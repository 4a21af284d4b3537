#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {
namespace {

constexpr wchar_t kSep = platform::kPathSep;

std::wstring Under(const std::wstring& base, std::initializer_list<const wchar_t*> parts) {
    std::wstring path = base;
    for (const wchar_t* part : parts)
        path += kSep + std::wstring(part);
    return path;
}

size_t IndexOf(const std::vector<std::wstring>& names, const std::wstring& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The user's folders for the path builders: the native build reads them from
// $LUMETRA_HOME, pointed at a scratch folder here; the Windows build uses the
// test prefix's own folders, in which each test works in a folder of its own.
class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { unique_ = L"lumetra-test-" + std::to_wstring(platform::CurrentProcessId()); }
    void TearDown() override {
        std::error_code ignored;
        for (const std::wstring& path : created_)
            std::filesystem::remove_all(path, ignored);
    }
    // Removed after the test.
    std::wstring Track(const std::wstring& path) {
        created_.push_back(path);
        return path;
    }

    test::ScratchHome home_;
    std::wstring unique_;
    std::vector<std::wstring> created_;
};

TEST(FoldersTest, JoinAndParent) {
    const std::wstring s(1, kSep);
    EXPECT_EQ(JoinPath(L"a", L"b"), L"a" + s + L"b");
    EXPECT_EQ(JoinPath(L"a" + s, L"b"), L"a" + s + L"b");
    EXPECT_EQ(JoinPath(L"a" + s, s + L"b"), L"a" + s + L"b");
    EXPECT_EQ(JoinPath(L"", L"b"), L"b");
    EXPECT_EQ(JoinPath(L"a", L""), L"a");
    EXPECT_EQ(ParentFolder(L"a" + s + L"b" + s + L"c.txt"), L"a" + s + L"b" + s);
    EXPECT_EQ(ParentFolder(L"c.txt"), L"");
}

TEST(FoldersTest, OnlyFullPathsCountAsAbsolute) {
    struct Case {
        const wchar_t* path;
        PathStyle style;
        bool absolute;
    };
    const Case cases[] = {
        {L"C:\\Users\\Дмитрий\\Downloads", PathStyle::Windows, true},
        {L"d:\\", PathStyle::Windows, true},
        {L"\\\\server\\share\\王芳", PathStyle::Windows, true},
        {L"", PathStyle::Windows, false},
        {L"咰7", PathStyle::Windows, false},  // what a shell folder pointing nowhere can give
        {L"Downloads\\Lumetra", PathStyle::Windows, false},
        {L"C:Downloads", PathStyle::Windows, false},  // relative to drive C's current folder
        {L"C:", PathStyle::Windows, false},
        {L"\\Users\\a", PathStyle::Windows, false},  // relative to the current drive
        {L"\\\\", PathStyle::Windows, false},
        {L"\\\\\\x", PathStyle::Windows, false},
        {L"1:\\a", PathStyle::Windows, false},
        {L"/home/a", PathStyle::Windows, false},
        {L"/home/Дмитрий", PathStyle::Posix, true},
        {L"/", PathStyle::Posix, true},
        {L"home/a", PathStyle::Posix, false},
        {L"", PathStyle::Posix, false},
        {L"C:\\a", PathStyle::Posix, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAbsolutePath(c.path, c.style), c.absolute) << platform::WideToAnsi(c.path);
}

TEST(FoldersTest, ExistingFolderMustBeAbsoluteAndThere) {
    test::ScratchDir scratch;
    const std::wstring here = scratch.WPath();
    EXPECT_TRUE(IsExistingFolder(here));
    EXPECT_FALSE(IsExistingFolder(here + kSep + L"missing"));
    EXPECT_FALSE(IsExistingFolder(L"."));  // exists, but relative
    EXPECT_FALSE(IsExistingFolder(L""));
    EXPECT_EQ(LogBaseFolder(here), here);
    EXPECT_EQ(LogBaseFolder(L""), platform::TempFolder());
    EXPECT_EQ(LogBaseFolder(L"Documents"), platform::TempFolder());
    EXPECT_TRUE(IsExistingFolder(platform::TempFolder()));
}

TEST(FoldersTest, CreateDirectoriesBuildsTheWholeChain) {
    test::ScratchDir dir;
    const std::wstring base = dir.WPath();
    struct Case {
        std::wstring path;
        bool created;
    };
    const Case cases[] = {
        {Under(base, {L"a", L"b", L"c"}), true},
        {Under(base, {L"a", L"b", L"c"}), true},   // existing folders are no error
        {Under(base, {L"d", L"e"}) + kSep, true},  // trailing separator
        {L"", false},
        {Under(base, {std::wstring(270, L'x').c_str()}), false},  // longer than 260 characters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateDirectories(c.path), c.created) << platform::WideToAnsi(c.path);
        if (c.created) {
            EXPECT_TRUE(platform::IsDirectory(c.path));
        }
    }
    EXPECT_FALSE(platform::PathExists(Under(base, {std::wstring(270, L'x').c_str()})));

    // A file in the way: the folder cannot exist afterwards.
    test::WriteFileText(dir.Path() / "file", "x");
    EXPECT_FALSE(CreateDirectories(Under(base, {L"file", L"sub"})));
}

TEST(FoldersTest, ListFolderListsChildrenBeforeTheirFolder) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.Path() / "sub" / "deeper");
    test::WriteFileText(dir.Path() / "sub" / "deeper" / "x.txt", "x");
    test::WriteFileText(dir.Path() / "sub" / "inner.txt", "i");
    test::WriteFileText(dir.Path() / "top.txt", "t");
    const std::wstring s(1, kSep);

    std::vector<std::wstring> flat = ListFolder(dir.WPath(), false);
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ(flat, (std::vector<std::wstring>{L"sub", L"top.txt"}));

    std::vector<std::wstring> all = ListFolder(dir.WPath() + s, true);  // a trailing separator is fine
    std::vector<std::wstring> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::wstring>{L"sub", L"sub" + s + L"deeper",
                                                 L"sub" + s + L"deeper" + s + L"x.txt",
                                                 L"sub" + s + L"inner.txt", L"top.txt"}));
    EXPECT_LT(IndexOf(all, L"sub" + s + L"deeper" + s + L"x.txt"), IndexOf(all, L"sub" + s + L"deeper"));
    EXPECT_LT(IndexOf(all, L"sub" + s + L"deeper"), IndexOf(all, L"sub"));
    EXPECT_LT(IndexOf(all, L"sub" + s + L"inner.txt"), IndexOf(all, L"sub"));

    EXPECT_TRUE(ListFolder(Under(dir.WPath(), {L"missing"}), true).empty());
}

TEST_F(UserFoldersTest, DocumentsAndDownloadsPaths) {
    std::wstring documents;
    ASSERT_TRUE(GetDocumentsFolder(documents));
    ASSERT_FALSE(documents.empty());

    const std::wstring sub = unique_ + kSep + L"Log";
    const std::wstring logFile = BuildDocumentsPath(sub, L"install.log", true);
    Track(Under(documents, {unique_.c_str()}));
    EXPECT_EQ(logFile, Under(documents, {unique_.c_str(), L"Log", L"install.log"}));
    EXPECT_TRUE(platform::IsDirectory(Under(documents, {unique_.c_str(), L"Log"})));
    EXPECT_EQ(BuildDocumentsPath(sub, L"", false), Under(documents, {unique_.c_str(), L"Log"}));

    // The test homes keep Downloads beside Documents (natively the home's
    // folder, under Wine the prefix's known folder).
    const std::wstring downloads = ParentFolder(documents) + L"Downloads";
    const std::wstring target = BuildDownloadsPath(unique_, L"Lumetra PC(1.3.3.7).exe", true);
    Track(Under(downloads, {unique_.c_str()}));
    EXPECT_EQ(target, Under(downloads, {unique_.c_str(), L"Lumetra PC(1.3.3.7).exe"}));
    EXPECT_TRUE(platform::IsDirectory(Under(downloads, {unique_.c_str()})));
    EXPECT_FALSE(platform::PathExists(target));  // only the folder is made

    std::wstring appData;
    EXPECT_TRUE(GetAppDataFolder(appData));
    EXPECT_FALSE(appData.empty());
}

TEST_F(UserFoldersTest, ProgramFilesPaths) {
    const std::wstring programFiles = GetProgramFilesFolder();
    ASSERT_FALSE(programFiles.empty());
    std::wstring path;
    ASSERT_TRUE(BuildProgramFilesPath(path, L"Lumetra PC", false, false));
    EXPECT_EQ(path, Under(programFiles, {L"Lumetra PC"}));
    // Without "create" nothing is made (a name of this test's own: the
    // end-to-end tests install "Lumetra PC" into the same prefix meanwhile).
    const std::wstring absent = unique_ + L" absent";
    ASSERT_TRUE(BuildProgramFilesPath(path, absent, false, false));
    EXPECT_EQ(path, Under(programFiles, {absent.c_str()}));
    EXPECT_FALSE(platform::PathExists(path));

    ASSERT_TRUE(BuildProgramFilesPath(path, unique_, true, false));
    Track(path);
    EXPECT_TRUE(platform::IsDirectory(path));

    // The 64-bit folder never follows "ProgramW6432": any parent process can
    // point it at a folder the user can write.
    std::wstring documents;
    ASSERT_TRUE(GetDocumentsFolder(documents));
    const std::wstring planted = Under(ParentFolder(documents), {L"Downloads", L"planted"});
    const std::string plantedAnsi = platform::WideToAnsi(planted);
#ifdef _WIN32
    ASSERT_EQ(_putenv_s("ProgramW6432", plantedAnsi.c_str()), 0);
#else
    setenv("ProgramW6432", plantedAnsi.c_str(), 1);  // the native build counts as a 64-bit system
#endif
    const std::wstring program64 = GetProgramFiles64Folder();
    ASSERT_FALSE(program64.empty());
    ASSERT_TRUE(BuildProgramFilesPath(path, L"Lumetra PC", false, true));
    EXPECT_EQ(path, Under(program64, {L"Lumetra PC"}));
    EXPECT_EQ(path.find(planted), std::wstring::npos);
#ifdef _WIN32
    // The test prefix is a 64-bit Windows: C:\Program Files, also for a 32-bit process.
    EXPECT_EQ(program64, L"C:\\Program Files");
    _putenv_s("ProgramW6432", "");
#else
    unsetenv("ProgramW6432");
#endif
}

TEST(FoldersTest, FreeSpaceOfAnUnknownDriveIsZero) {
    EXPECT_EQ(GetFreeSpaceMb(L'#'), 0u);
    EXPECT_GT(GetFreeSpaceMb(L'C'), 0u);
#ifdef _WIN32
    EXPECT_EQ(GetFreeSpaceMb(L'Q'), 0u);  // the test prefix maps only C: and Z:
#endif
}

// What the download's space check reads: a file's size, and the free bytes of
// the volume a folder is on (also where the folder's name is outside the code page).
TEST(FoldersTest, FileSizeAndFreeBytesOfAFolder) {
    test::ScratchDir dir;
    const std::wstring folder = JoinPath(dir.WPath(), L"Дмитрий 王芳");
    ASSERT_TRUE(CreateDirectories(folder));
    const std::wstring file = JoinPath(folder, L"part.exe");
    FILE* out = platform::OpenFile(file, "wb");
    ASSERT_NE(out, nullptr);
    const std::string bytes(70000, 'x');
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);

    uint64_t size = 0;
    ASSERT_TRUE(platform::FileSize(file, &size));
    EXPECT_EQ(size, bytes.size());
    EXPECT_FALSE(platform::FileSize(folder, &size));  // a folder is no file
    EXPECT_FALSE(platform::FileSize(JoinPath(folder, L"missing.exe"), &size));

    uint64_t free = 0;
    ASSERT_TRUE(platform::FreeBytesAt(folder, &free));
    EXPECT_GT(free, 0u);
    EXPECT_FALSE(platform::FreeBytesAt(JoinPath(folder, L"missing"), &free));
#ifdef _WIN32
    EXPECT_FALSE(platform::FreeBytesAt(L"Q:\\", &free));  // the test prefix maps only C: and Z:
#endif
}

}  // namespace
}  // namespace lm
