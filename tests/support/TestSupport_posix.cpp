/*
 * Implements the environment scope with setenv and unsetenv, and builds the scratch home on top of
 * it.
 */
#include <cstdlib>

#include "support/TestSupport.h"

namespace lm::test {

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name.c_str()))
        previous_ = old;
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

const char* TempFolderVariable() {
    return "TMPDIR";
}

ScratchHome::ScratchHome() {
    std::filesystem::create_directories(dir_.Path() / "Documents");
    home_.emplace("LUMETRA_HOME", dir_.Path().string());
}

// Members go in reverse order: home_ restores the variable before dir_ deletes the folder it
// named.
ScratchHome::~ScratchHome() = default;

}  // namespace lm::test
