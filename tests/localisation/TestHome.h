// Keeps the localisation tests off the user's real folders and lets them set
// the system language where the platform allows it. Natively the Documents
// folder lives under $LUMETRA_HOME and the language comes from
// $LUMETRA_LANGID; under Wine the build tree's own prefix already is the
// sandbox and the language is Wine's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace lm::test {

// Points the Documents folder into `home` for the rest of the test (native),
// creating it; a no-op under Wine. Undone by the destructor.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    ScratchDir m_dir;
};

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
    std::filesystem::path m_path;
    bool m_hadFile = false;
    std::string m_saved;
};

}  // namespace lm::test
