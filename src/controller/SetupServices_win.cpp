// The Windows-only facts: the registered user's e-mail, elevation, the
// distribution channel's string resource and the debugger output.
#include "controller/SetupPlatform.h"

#include <windows.h>

#include "controller/SetupIds.h"
#include "system/ProcessGlobals.h"
#include "system/ProcessHelpers.h"
#include "system/RegKey.h"

namespace lm {

namespace {
constexpr DWORD kEmailBufferBytes = 780;
constexpr int kAppFromMaxChars = 259;
}  // namespace

// The first pass opens the key in the process's default registry view; the second adds
// KEY_WOW64_64KEY, so a 32-bit process also reaches the 64-bit view. A key that does not open, a
// failed query or an empty value moves on to the next view, and the result is empty only when both
// passes yield nothing.
std::string ReadRegisteredEmailFromRegistry(const std::string& keyPath) {
    for (REGSAM access :
         {static_cast<REGSAM>(KEY_QUERY_VALUE), static_cast<REGSAM>(KEY_QUERY_VALUE | KEY_WOW64_64KEY)}) {
        CMyRegKey key;
        if (key.OpenEx(HKEY_LOCAL_MACHINE, keyPath, access) != ERROR_SUCCESS)
            continue;
        char buffer[kEmailBufferBytes] = {};
        DWORD size = kEmailBufferBytes - 1;  // room for the terminating NUL in every case
        if (key.QueryStringBuffer("Key", buffer, size) == ERROR_SUCCESS && buffer[0] != '\0')
            return buffer;
    }
    return {};
}

bool ProcessIsElevatedOnVista() {
    return IsVistaOrLater() && IsUserAdmin();
}

std::wstring LoadAppFromDefault() {
    wchar_t text[kAppFromMaxChars + 1] = {};
    HINSTANCE module = static_cast<HINSTANCE>(GetInstanceHandle());
    if (!module)
        module = ::GetModuleHandleW(nullptr);
    // LoadStringW takes a size that includes the NUL but returns a length without it: 260 wide
    // characters hold at most 259 of text, and longer text is cut. A missing string returns 0 and
    // so gives an empty result.
    const int length = ::LoadStringW(module, kAppFromDefaultString, text, kAppFromMaxChars + 1);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

void WriteDebugOutput(const std::string& text) {
    ::OutputDebugStringA(text.c_str());
}

}  // namespace lm
