#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

std::string FreshRunFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder =
        (BinaryDir() / "e2e" / (std::string(test->test_suite_name()) + "." + test->name())).generic_string();
    const std::filesystem::path windowsPath(FromHostPath(folder));
    std::error_code error;
    std::filesystem::remove_all(windowsPath, error);
    std::filesystem::create_directories(windowsPath, error);
    return std::filesystem::is_directory(windowsPath, error) ? folder : std::string();
}

// The build tree's Wine prefix has real Documents folders of its own.
ScratchHome::ScratchHome() = default;
ScratchHome::~ScratchHome() = default;

}  // namespace lm::test
