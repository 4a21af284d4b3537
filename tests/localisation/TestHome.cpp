/*
 * Reads the debug settings file's text on construction and puts it back on destruction, so a test
 * may write or remove the file in between.
 */
#include "TestHome.h"

#include "config/DebugSettings.h"

namespace lm::test {

DebugSettingsFile::DebugSettingsFile() : path_(DebugSettingsPath()) {
    std::error_code ignored;
    if (std::filesystem::exists(path_, ignored)) {
        hadFile_ = true;
        saved_ = ReadFileText(path_);
    }
}

DebugSettingsFile::~DebugSettingsFile() {
    // Without an earlier file, this removal is the whole restoration.
    Remove();
    if (hadFile_)
        WriteFileText(path_, saved_);
}

void DebugSettingsFile::Write(const std::string& text) {
    WriteFileText(path_, text);
}

void DebugSettingsFile::Remove() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace lm::test
