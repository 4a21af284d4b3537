// Windows only: where setup.exe looks for DLLs. It runs from the user's
// Downloads folder, where anything may have left a DLL of a system name; the
// program's own folder and the current folder must never be searched.
#pragma once

#include <windows.h>

namespace lm {

// Restricts the process's DLL search to the system folder: SetDefaultDllDirectories
// (Windows 8, and Windows 7 with KB2533623), looked up at run time; where it is
// missing, SetDllDirectoryW(L"") at least takes the current folder out. Call it
// first in the entry point, before anything loads a DLL. True when the search
// is restricted to the system folder.
bool RestrictDllSearchToSystem();

// Loads `name` (a bare file name, "dwmapi.dll") from the system folder by its
// full path, its own dependencies searched there too where the system can. Null
// when it cannot be loaded. The module stays loaded for the process's life
// unless the caller frees it.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace lm
