// Lets the localisation tests set the system language where the platform
// allows it (natively through $LUMETRA_LANGID; under Wine the language is
// Wine's) and write the debug settings file. The tests pair them with
// test::ScratchHome, which keeps native runs off the user's real folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace lm::test {

// Makes the system report `langId`; false where that is not possible.
bool ForceSystemLanguage(uint16_t langId);
void ClearSystemLanguage();

// Writes the debug settings file (in the Documents folder the product reads)
// and puts back whatever was there before when it goes away.
class DebugSettingsFile {
public:
    DebugSettingsFile();
    ~DebugSettingsFile();
    DebugSettingsFile(const DebugSettingsFile&) = delete;
    DebugSettingsFile& operator=(const DebugSettingsFile&) = delete;

    void Write(const std::string& text);
    void Remove();

private:
    std::filesystem::path path_;
    bool hadFile_ = false;
    std::string saved_;
};

}  // namespace lm::test
