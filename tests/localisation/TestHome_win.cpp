/*
 * Reports that the language cannot be forced, so clearing has nothing to undo.
 */
#include "TestHome.h"

namespace lm::test {

bool ForceSystemLanguage(uint16_t) {
    return false;
}
void ClearSystemLanguage() {}

}  // namespace lm::test
