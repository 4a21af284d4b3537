#include "support/DebugSettingsFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "system/Platform.h"

namespace lm::test {

namespace {

// Named here rather than asked of the product, so a product that looks
// elsewhere fails the tests that write the file.
std::filesystem::path DebugSettingsPath() {
#ifndef _WIN32
    const char* home = std::getenv("LUMETRA_HOME");
    if (!home || !*home)
        return {};  // the user's real Documents folder
#endif
    return std::filesystem::path(platform::DocumentsFolder()) / "KavDebugConfig.ini";
}

}  // namespace

DebugSettingsFile::DebugSettingsFile() : path_(DebugSettingsPath()) {
    if (path_.empty())
        ADD_FAILURE() << "the debug settings file is written only inside a ScratchHome";
    Remove();
}

DebugSettingsFile::DebugSettingsFile(const std::string& text) : DebugSettingsFile() {
    if (!path_.empty() && !Write(text))
        ADD_FAILURE() << "cannot write " << path_.string();
}

DebugSettingsFile::~DebugSettingsFile() {
    Remove();
}

bool DebugSettingsFile::Write(const std::string& text) {
    if (path_.empty())
        return false;
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

void DebugSettingsFile::Remove() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace lm::test
