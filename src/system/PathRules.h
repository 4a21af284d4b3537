// Whether a path can be trusted to name a place on its own: the user's
// folders come from the shell, which can answer with an empty, relative or
// garbage path, and nothing may then be written relative to the current
// folder.
#pragma once

#include <string>

namespace lm {

// Which rules decide whether a path is absolute.
enum class PathStyle { Windows, Posix };

// True for a full path that names its place without help from the current
// folder or drive: "C:\..." (drive, colon and backslash) or "\\server\share..."
// for Windows, "/..." for POSIX. Empty, relative, drive-relative ("C:a"),
// root-relative ("\a") and garbage answers of a shell ("xy") are not. Pure: the
// file system is not asked.
bool IsAbsolutePath(const std::wstring& path, PathStyle style);
// The same with this platform's rules.
bool IsAbsolutePath(const std::wstring& path);
// An absolute path to a folder that exists now.
bool IsExistingFolder(const std::wstring& path);

}  // namespace lm
