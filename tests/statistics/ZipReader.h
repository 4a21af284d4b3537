// Reads a ZIP archive back with minizip's reader: entry names in order, their
// contents and compression methods.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lm::test {

struct ZipEntry {
    std::string name;
    std::string contents;
    int method = 0;  // 8: deflate
};

// False when the archive cannot be opened or an entry cannot be read.
bool ReadZip(const std::filesystem::path& archive, std::vector<ZipEntry>* entries,
             const char* password = nullptr);

}  // namespace lm::test
