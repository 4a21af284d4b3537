/*
 * Passes the language on as an environment variable in four-digit hex, so 1031 is written as
 * "0x0407".
 */
#include <cstdio>
#include <cstdlib>

#include "TestHome.h"

namespace lm::test {

bool ForceSystemLanguage(uint16_t langId) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04X", langId);
    return setenv("LUMETRA_LANGID", text, 1) == 0;
}

void ClearSystemLanguage() {
    unsetenv("LUMETRA_LANGID");
}

}  // namespace lm::test
