// The start-up and teardown of setup.exe, in the fixed order support staff
// know from install.log: log folder and log, version and system lines, the
// optional diagnostic view, COM, the process globals, then the setup window as
// one modal dialog. The portable part (log and info-view plumbing) lives in
// StartupSequence.cpp and is tested natively; the Windows part (RunSetup) is
// linked into setup.exe only.
#pragma once

#include <memory>
#include <string>

#include "system/InfoView.h"

namespace lm {

// "<documents>\<data folder>\Log\" (the product profile's data folder, with the
// brand folder in front when there is one), with its trailing separator; the
// temporary folder takes the place of a Documents folder that is not an
// absolute path.
std::wstring LogDirectoryFor(const std::wstring& documentsFolder);

// Start-up steps 1 to 5 for a Documents folder: creates the log folder chain
// (not when the path is longer than 260 characters: the run then has no log
// file), opens install.log, installs the info-view forwarder as the line hook
// and writes "Setup Init. Version ...", the system-mode line and, in test mode,
// "Test Mode : true". Returns the log file's path.
std::wstring StartLog(const std::wstring& documentsFolder);

// Set before RunSetup; without a factory the view is never opened.
void SetInfoViewFactory(InfoViewFactory factory);

// The line hook: passes each message to the info view when it is open, and
// does nothing otherwise. Safe from any thread, also while the view closes.
int InfoViewForwarder(const char* message);

// Opens the info view when "show_info_view" is 1 in the debug settings.
// Returns true in every case, so the caller always runs CloseInfoView.
bool OpenInfoViewIfConfigured();

// Closes the info view when it is open and drops the reference; the object
// goes when the last forwarder call that still uses it returns.
void CloseInfoView();

// The whole start-up, the setup window and the teardown (Windows; `instance`
// is the module's HINSTANCE). Returns the process exit code: 0, or
// kExitNoWindow when the setup window could not be created, kExitAlreadyRunning
// when another setup runs in this session (its window was brought to the front).
constexpr int kExitNoWindow = 2;
constexpr int kExitAlreadyRunning = 3;
int RunSetup(void* instance);

}  // namespace lm
