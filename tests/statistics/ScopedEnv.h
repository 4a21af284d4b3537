// Sets an environment variable for the life of a test and restores it after.
// The statistics code finds the temporary folder (TMPDIR / TMP) and the
// user's folders (LUMETRA_HOME) through the environment.
#pragma once

#include <optional>
#include <string>

namespace lm::test {

class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// The variable that names the temporary folder on this platform.
const char* TempFolderVariable();

}  // namespace lm::test
