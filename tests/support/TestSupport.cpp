/*
 * Provides the tests' temporary state and small file and path helpers. The scope classes change
 * something in the constructor and undo it in the destructor, where an error_code keeps a failed
 * clean-up from throwing.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "system/Platform.h"

namespace lm::test {

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The process id separates programs running at once, and the counter separates two objects
    // made within the same clock tick.
    path_ = std::filesystem::temp_directory_path() /
            ("lumetra-test-" + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(stamp) +
             "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The earlier folder is read before the change. If the change throws, the object never exists and
// there is nothing to undo.
ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

WaitBudget::WaitBudget(int totalMs) : totalMs_(totalMs), start_(std::chrono::steady_clock::now()) {}

void WaitBudget::Restart() {
    start_ = std::chrono::steady_clock::now();
}

int WaitBudget::Clamp(int wantedMs) const {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    // With a budget of 1000 ms and 700 spent, a wish for 500 gets 300. After 1200 ms `left` is
    // -200 and the result is 0.
    const long long left = totalMs_ - spent;
    return static_cast<int>(std::max(0LL, std::min<long long>(wantedMs, left)));
}

std::string UniqueName(const std::string& stem) {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return stem + "-" + std::to_string(platform::CurrentProcessId()) + "-" + std::to_string(stamp) + "-" +
           std::to_string(counter++);
}

std::string NestedArrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A missing file and an empty one both give an empty string, so a test that must tell them
    // apart has to check existence itself.
    out << in.rdbuf();
    return out.str();
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::wstring FromHostPath(const std::string& path) {
    std::wstring wide = platform::AnsiToWide(path);
    // Only a leading '/' marks a host path: "/work/a" becomes "Z:\work\a", while "C:/a" keeps its
    // slash.
    if (wide.empty() || wide[0] != L'/')
        return wide;
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return L"Z:" + wide;
}

namespace {

std::filesystem::path DebugFilePath() {
    return std::filesystem::path(platform::DocumentsFolder()) / "KavDebugConfig.ini";
}

}  // namespace

// The path is looked up once and kept, so the destructor removes the file written here even if the
// Documents folder has moved meanwhile.
DebugFileScope::DebugFileScope(const std::string& text) : path_(DebugFilePath()) {
    WriteFileText(path_, text);
}

DebugFileScope::~DebugFileScope() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void RemoveDebugFile() {
    std::error_code ignored;
    std::filesystem::remove(DebugFilePath(), ignored);
}

std::filesystem::path SourceDir() {
    return std::filesystem::path(LUMETRA_TEST_SOURCE_DIR);
}

std::filesystem::path BinaryDir() {
    return std::filesystem::path(LUMETRA_TEST_BINARY_DIR);
}

}  // namespace lm::test
