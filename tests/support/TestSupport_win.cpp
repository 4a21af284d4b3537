#include <cstdlib>

#include "support/TestSupport.h"

namespace lm::test {

// _putenv_s also updates the process environment that GetTempPathW reads; an
// empty value removes the variable.
ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str()))
        previous_ = old;
    _putenv_s(name.c_str(), value.c_str());
}

ScopedEnv::~ScopedEnv() {
    _putenv_s(name_.c_str(), previous_ ? previous_->c_str() : "");
}

const char* TempFolderVariable() {
    return "TMP";
}

// The build tree's Wine prefix has real Documents folders of its own.
ScratchHome::ScratchHome() = default;
ScratchHome::~ScratchHome() = default;

}  // namespace lm::test
