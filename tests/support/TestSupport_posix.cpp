#include <cstdlib>

#include "support/TestSupport.h"

namespace lm::test {

ScratchHome::ScratchHome() {
    std::filesystem::create_directories(dir_.Path() / "Documents");
    if (const char* old = std::getenv("LUMETRA_HOME"))
        previous_ = old;
    setenv("LUMETRA_HOME", dir_.Path().c_str(), 1);
}

ScratchHome::~ScratchHome() {
    if (previous_) {
        setenv("LUMETRA_HOME", previous_->c_str(), 1);
    } else {
        unsetenv("LUMETRA_HOME");
    }
}

}  // namespace lm::test
