#include "support/TestSupport.h"

namespace lm::test {

// The build tree's Wine prefix has real Documents folders of its own.
ScratchHome::ScratchHome() = default;
ScratchHome::~ScratchHome() = default;

}  // namespace lm::test
