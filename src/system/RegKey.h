// CMyRegKey: one open registry key with the narrow (ANSI) value accessors the
// installer needs. Results are Win32 error codes (0 = ERROR_SUCCESS) so that
// callers can log them. Windows build only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "system/WinHandles.h"

namespace lm {

class CMyRegKey {
public:
    CMyRegKey() = default;
    virtual ~CMyRegKey() = default;  // closes the key
    CMyRegKey(const CMyRegKey&) = delete;
    CMyRegKey& operator=(const CMyRegKey&) = delete;

    // Closes any open key, remembers `subKey`, then with `create` creates or
    // opens it non-volatile with full access, else opens it read-only
    // (KEY_READ) and never creates it.
    LONG Open(HKEY root, const std::string& subKey, bool create);
    // Closes any open key, remembers `subKey` and opens it with `access`
    // (add KEY_WOW64_32KEY / KEY_WOW64_64KEY to choose a registry view).
    LONG OpenEx(HKEY root, const std::string& subKey, REGSAM access);
    void Close();

    bool IsOpen() const { return key_.IsValid(); }
    HKEY Handle() const { return key_.Get(); }
    const std::string& Path() const { return path_; }

    // A REG_DWORD value. ERROR_INVALID_DATA when the value has another type;
    // `value` is changed only on success.
    LONG QueryDword(const std::string& name, uint32_t& value) const;
    // A string value of at most 199 characters (a 200-byte buffer); longer
    // values fail with ERROR_MORE_DATA. `value` is changed only on success.
    LONG QueryString(const std::string& name, std::string& value) const;
    // Reads a string value into `buffer`; `size` holds the buffer's size in
    // bytes on entry and the number of bytes stored on return. -1 when the value
    // exists but is not REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ; ERROR_MORE_DATA
    // when it does not fit together with its terminating NUL. The buffer always
    // ends up NUL-terminated, holding an empty text after any failure (a null
    // `buffer` only asks for the size).
    LONG QueryStringBuffer(const std::string& name, char* buffer, DWORD& size) const;
    // A string value of any length, read as UTF-16 (paths outside the ANSI code
    // page stay whole). ERROR_INVALID_DATA for a value of another type; `value`
    // is changed only on success.
    LONG QueryWideString(const std::string& name, std::wstring& value) const;

    LONG SetDword(const std::string& name, uint32_t value);
    // REG_SZ, stored with its terminating NUL.
    LONG SetString(const std::string& name, const std::string& value);

    // Number of direct sub-keys.
    LONG QuerySubKeyCount(DWORD& count) const;
    // Name of the sub-key at `index` (ERROR_NO_MORE_ITEMS past the end).
    LONG EnumSubKey(DWORD index, std::string& name) const;

private:
    ScopedRegHandle key_;
    std::string path_;
};

}  // namespace lm
