// Folder and path helpers: creating a folder chain, listing a folder, free
// disk space and the user's special folders with the paths the installer
// builds from them (its data folder in Documents, its target in Downloads,
// Program Files). Portable; paths use platform::kPathSep. None of them shows a
// message: failures are return values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/PathRules.h"

namespace lm {

// `folder` and `name` joined by exactly one separator; either may be empty.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// The folder part of `path` with its trailing separator ("C:\a\" for
// "C:\a\b.txt"); empty when `path` has no separator.
std::wstring ParentFolder(const std::wstring& path);

// Where the log folder of a run goes: `documents` when it is an absolute
// path, otherwise the temporary folder (never the current folder).
std::wstring LogBaseFolder(const std::wstring& documents);

// Creates every folder along `path`: each prefix up to a separator, and the
// last component too when `path` does not end with a separator. Existing
// folders are no error. False for an empty path, a path longer than 260
// characters, or when the folder does not exist afterwards.
bool CreateDirectories(const std::wstring& path);

// Names of the entries of `folder` ("." and ".." excluded). With `recursive`,
// a plain sub-folder (attributes exactly "directory" on Windows, a real
// directory elsewhere) contributes its own recursive list first, each name
// prefixed with "<sub-folder><sep>", and then its own name. Windows lists in
// the file system's order; the native build sorts each level by name.
std::vector<std::wstring> ListFolder(const std::wstring& folder, bool recursive);

// Free bytes of the volume "<drive>:\" (all of them, not only those the user
// may fill) in whole MiB; 0 when the volume cannot be queried. The native
// build answers for the volume that holds the user's folders.
uint32_t GetFreeSpaceMb(wchar_t drive);

// The roaming application data folder; false when unknown.
bool GetAppDataFolder(std::wstring& path);
// The Documents folder (the shell's "personal" folder); false when it cannot
// be resolved to an absolute path.
bool GetDocumentsFolder(std::wstring& path);
// The user's Downloads folder as the system knows it; when it has none, the
// parent of Documents + "Downloads". Empty when neither is an absolute path.
std::wstring GetDownloadsFolder();
// The Program Files folder as this process sees it (the 32-bit one for a
// 32-bit process on 64-bit Windows); empty when unknown.
std::wstring GetProgramFilesFolder();

// Documents + `subPath`; with `create` that folder chain is created; then
// `fileName` is appended when not empty.
std::wstring BuildDocumentsPath(const std::wstring& subPath, const std::wstring& fileName, bool create);

// GetDownloadsFolder() + `subPath` (created with `create`), then + `fileName` when not empty.
std::wstring BuildDownloadsPath(const std::wstring& subPath, const std::wstring& fileName, bool create);

// The 64-bit Program Files folder of a 64-bit system, from the system's own
// records (never the environment, which any parent process sets); empty when
// unknown.
std::wstring GetProgramFiles64Folder();

// Program Files + `subPath` into `path`. With `want64` on a 64-bit system the
// 64-bit folder (GetProgramFiles64Folder), or the Program Files folder when it
// is unknown. False when no base folder is known, or with `create` when the
// folder could not be created.
bool BuildProgramFilesPath(std::wstring& path, const std::wstring& subPath, bool create, bool want64);

}  // namespace lm
