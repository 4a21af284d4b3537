// Starting a program with the rights of the logged-on desktop user. After the
// full installer has run, setup may be elevated; a product or web page it
// starts must not inherit that, so it borrows the token of the taskbar's
// process instead. Windows build only.
#pragma once

#include <string>

#include "system/WinHandles.h"

namespace lm {

// The current token is a member of the built-in Administrators group.
bool IsUserAdmin();

// Major version 6 or later by the extended version information (the basic
// structure when that fails).
bool IsVistaOrLater();

// A primary token (full access, impersonation level) duplicated from the
// process that owns the taskbar window ("Shell_TrayWnd"); invalid when there
// is no taskbar or its token cannot be opened.
ScopedKernelHandle GetShellUserToken();

// Not elevated, or older than Vista: ShellExecute "open" of `program` with
// `parameters` in `folder`, true when the shell answered more than 32.
// Elevated on Vista or later: CreateProcessWithTokenW with the shell user's
// token (logon with profile, normal priority, `folder`, default start-up
// information); `program` may then be empty with the whole quoted command line
// in `parameters`. True when the process was created. `showCommand` applies to
// the shell path only.
bool RunAsShellUser(const std::wstring& program, const std::wstring& parameters, const std::wstring& folder,
                    int showCommand);

}  // namespace lm
