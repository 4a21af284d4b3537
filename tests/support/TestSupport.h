// Helpers shared by the test suites.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lm::test {

// A fresh folder under the system's temporary folder, removed with its contents
// when the object goes away.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::wstring WPath() const { return path_.wstring(); }
    // Path of a child, as a wide string.
    std::wstring File(const std::string& name) const { return (path_ / name).wstring(); }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the object's life and afterwards puts back
// its earlier value, or removes it when it had none. On Windows the change
// also reaches the process environment that system calls (GetTempPathW) read.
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

// Points the product's user folders (Documents, Downloads, AppData) into a
// scratch folder for the object's life, with an empty Documents folder in it:
// natively through $LUMETRA_HOME, whose earlier value comes back afterwards.
// Under Wine the build tree's own prefix already is the sandbox and nothing
// changes.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    ScratchDir dir_;
    std::optional<ScopedEnv> home_;  // native only
};

// Makes `path` the process's current folder for the object's life.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& path);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path previous_;
};

// The time a test's inner waits may take together, counted from the object's
// making (or Restart). Each wait asks Clamp for its own limit, so that waits in
// a row fail the test with a message before ctest's TIMEOUT kills the process
// and its clean-up (host programs, prefix state) never runs.
class WaitBudget {
public:
    explicit WaitBudget(int totalMs);
    void Restart();
    // `wantedMs`, or what is left of the budget when that is less (never below 0).
    int Clamp(int wantedMs) const;

private:
    int totalMs_;
    std::chrono::steady_clock::time_point start_;
};

// A name no other test run uses at the same time: `stem`, this process's id, a
// time stamp and a counter (letters, digits and '-' only). For names every run
// would otherwise share, such as the progress channel's.
std::string UniqueName(const std::string& stem);

// `levels` arrays nested in one another, "[[...]]": JSON too deep to print back.
std::string NestedArrays(int levels);

std::string ReadFileText(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, const std::string& text);

// The lines of `text`: split at each '\n', a '\r' before it dropped (the
// Windows programs end their lines with CR LF), empty lines kept; a last line
// without '\n' counts, nothing after a final '\n' does.
std::vector<std::string> SplitLines(const std::string& text);

// Asks `done` every `pollMs` until it says true, for at most `timeoutMs` (the
// last time at the end); its last answer. For conditions no event announces
// (a file another process writes, a child's exit).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 10);

// A host path ("/work/...") as a Wine prefix sees it ("Z:\work\..."): Wine
// maps the Unix root to drive Z:. Other paths come back unchanged.
std::wstring FromHostPath(const std::string& path);

// Under Wine: the running test's folder for what a run of host programs and
// setup.exe leaves, <build tree>/e2e/<suite>.<test>, emptied and made afresh.
// Its host path (FromHostPath gives the Windows one); empty when it cannot be made.
std::string FreshRunFolder();

// The source tree (for fixtures) and the build tree of this test program.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace lm::test
