// Facts about the running Windows system: version numbers, the short version
// name the statistics use, the processor width. The native build answers with
// fixed values of a 64-bit Windows 10 so that the portable core behaves as on
// the most common user machine.
#pragma once

#include <cstdint>
#include <string>

namespace lm {

struct NtVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;  // from ntdll the upper half carries flag bits; use build & 0xFFFF
};

// Version numbers from ntdll's RtlGetNtVersionNumbers, else the system's version information.
NtVersion GetNtVersion();

// "win11", "win10", "win8.1", "win8", "win7", "vista", "unknown" or "xp".
std::string SystemVersionName(const NtVersion& version);
std::string GetSystemVersionName();

// True when the processor architecture is AMD64 or IA64 (a 64-bit Windows).
bool IsSystem64();

// Windows 7 or later by the workstation information; logs "Window Version : %d,%d".
bool IsWin7OrLater();
// Pure rule behind IsWin7OrLater.
bool IsWin7OrLaterVersion(uint32_t major, uint32_t minor);

}  // namespace lm
