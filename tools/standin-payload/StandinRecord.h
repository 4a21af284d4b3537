// What the stand-in programs share: where they write down how they were
// started, and the environment switches the tests and the demo set.
#pragma once

#include <string>

namespace lm::standin {

// The value of an environment variable; empty when unset.
std::wstring Env(const wchar_t* name);
int EnvInt(const wchar_t* name, int fallback);

// Appends `lines` (UTF-8, one per line) to `file`, creating its folder.
bool AppendRecord(const std::wstring& file, const std::wstring& lines);

// The folder of the running program.
std::wstring OwnFolder();

}  // namespace lm::standin
