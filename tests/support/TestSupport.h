// Helpers shared by the test suites.
#pragma once

#include <filesystem>
#include <string>

namespace lm::test {

// A fresh folder under the system's temporary folder, removed with its contents
// when the object goes away.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::wstring WPath() const { return path_.wstring(); }
    // Path of a child, as a wide string.
    std::wstring File(const std::string& name) const { return (path_ / name).wstring(); }

private:
    std::filesystem::path path_;
};

std::string ReadFileText(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, const std::string& text);

// The source tree (for fixtures) and the build tree of this test program.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace lm::test
