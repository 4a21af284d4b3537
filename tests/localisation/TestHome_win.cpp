#include "TestHome.h"

namespace lm::test {

// The build tree's Wine prefix has real Documents folders of its own.
ScratchHome::ScratchHome() = default;
ScratchHome::~ScratchHome() = default;

bool ForceSystemLanguage(uint16_t) {
    return false;
}
void ClearSystemLanguage() {}

}  // namespace lm::test
