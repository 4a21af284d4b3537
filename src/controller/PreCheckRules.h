// The install action's checks as pure rules: the 64-bit requirement, the
// supported Windows versions, the install folder text and the free-space
// arithmetic. Each failing rule names the string key of the message the user
// gets; the controller shows it.
#pragma once

#include <cstdint>
#include <string>

#include "system/SystemFacts.h"
#include "localisation/StringKeys.h"

namespace lm {

// Longest folder text taken from the path field.
constexpr size_t kMaxFolderTextLength = 519;

struct SystemCheckFacts {
    bool x64Build = false;
    bool system64 = false;
    bool versionKnown = false;
    NtVersion version;
    int supportedSystems = 255;  // the profile's mask
};

// 0 when the system passes, else the message key (64-bit requirement first).
int CheckSystem(const SystemCheckFacts& facts);

// Megabytes the folder needs for `requiredBytes` (S): (S when the folder text
// holds "C:\" anywhere, else 0) + S / 0.30000000000000004 * 1.1, in double
// precision and truncated to a byte count, then / 1024 / 1024 truncated.
uint64_t RequiredMegabytes(uint64_t requiredBytes, const std::wstring& folderText);

// The folder text as the check uses it: cut to kMaxFolderTextLength characters.
std::wstring FolderTextForCheck(const std::wstring& text);

// A folder text that would break the full installer's command line (a double
// quote ends the quoted folder switch early).
bool IsAcceptableFolderText(const std::wstring& folderText);

// Free space passes only when strictly greater than the need.
bool HasEnoughSpace(uint64_t freeMegabytes, uint64_t requiredMegabytes);

// What the download still needs on its own drive, in bytes: the file's size
// less what a file already at the target holds (the engine keeps that file's
// space: it resumes one of the right size, and rewrites another in place).
uint64_t DownloadBytesNeeded(uint64_t fileBytes, uint64_t existingBytes);

// The download fits when nothing more is needed, or the free bytes exceed
// the need by a margin for the manifest's copy and the log (1 MiB).
bool DownloadFits(uint64_t freeBytes, uint64_t neededBytes);

// The root of the volume a path is on, as the user knows it: "C:" for a
// drive path, "\server\share" for a network one; the path itself otherwise.
std::wstring VolumeRootOf(const std::wstring& path);

}  // namespace lm
