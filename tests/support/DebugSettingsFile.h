// The debug settings file KavDebugConfig.ini in the user's Documents folder,
// which switches setup on to test mode, the info view, a forced language or the
// log upload. Every test writes it, or relies on its absence, through one of
// these objects.
//
// Under Wine every program shares the prefix's Documents folder: the test
// programs that use this object name RESOURCE_LOCK debug-settings-file in
// their lumetra_add_test (or run alone), so a file found when the object is
// made can only be one a killed run left behind. It is removed then, and
// never put back. Natively the object must live inside a ScratchHome, whose
// Documents folder is the test's own; outside one it fails the test and
// touches nothing.
#pragma once

#include <filesystem>
#include <string>

namespace lm::test {

class DebugSettingsFile {
public:
    DebugSettingsFile();  // no file
    explicit DebugSettingsFile(const std::string& text);
    ~DebugSettingsFile();  // removes it
    DebugSettingsFile(const DebugSettingsFile&) = delete;
    DebugSettingsFile& operator=(const DebugSettingsFile&) = delete;

    // Puts the file there with `text` in it; false when it cannot be written.
    bool Write(const std::string& text);
    void Remove();

private:
    std::filesystem::path path_;  // empty: no scratch home natively
};

}  // namespace lm::test
