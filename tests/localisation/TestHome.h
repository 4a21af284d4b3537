// Lets the localisation tests set the system language where the platform
// allows it (natively through $LUMETRA_LANGID; under Wine the language is
// Wine's). The tests pair it with test::ScratchHome, which keeps native runs
// off the user's real folders, and the debug settings file with
// test::DebugSettingsFile.
#pragma once

#include <cstdint>

namespace lm::test {

// Makes the system report `langId`; false where that is not possible.
bool ForceSystemLanguage(uint16_t langId);
void ClearSystemLanguage();

}  // namespace lm::test
