/*
 * Opens one registry key, reads and writes its values and lists its sub-keys through the Win32
 * calls, mostly handing their error codes back. An open has to succeed first: every accessor that
 * needs the key checks the handle and answers ERROR_INVALID_HANDLE without one. Opening again
 * releases the previous key before anything else. Names and texts pass through the ANSI calls,
 * except in QueryWideString, which reads UTF-16.
 */
#include "system/RegKey.h"

#include <cstring>

#include "system/Platform.h"

namespace lm {

namespace {
constexpr DWORD kStringBufferBytes = 200;
constexpr DWORD kMaxKeyNameChars = 256;  // registry key names are at most 255 characters

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}
}  // namespace

LONG CMyRegKey::Open(HKEY root, const std::string& subKey, bool create) {
    Close();
    // Set before the call, so Path() names the wanted key even when opening fails.
    path_ = subKey;
    if (create) {
        return RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, key_.Receive(), nullptr);
    }
    // Read-only: a standard user (and an administrator under UAC) may read the
    // machine's keys but not write them, so asking for more would fail.
    return RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key_.Receive());
}

LONG CMyRegKey::OpenEx(HKEY root, const std::string& subKey, REGSAM access) {
    Close();
    path_ = subKey;
    return RegOpenKeyExA(root, subKey.c_str(), 0, access, key_.Receive());
}

void CMyRegKey::Close() {
    // The path is kept; only the handle goes.
    key_.Close();
}

LONG CMyRegKey::QueryDword(const std::string& name, uint32_t& value) const {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    LONG result =
        RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    if (result != ERROR_SUCCESS)
        return result;
    // The call copies any value that fits in four bytes, so the type must be checked too: a
    // four-byte REG_BINARY would otherwise pass as a number.
    if (type != REG_DWORD || size != sizeof(data))
        return ERROR_INVALID_DATA;
    value = data;
    return ERROR_SUCCESS;
}

LONG CMyRegKey::QueryString(const std::string& name, std::string& value) const {
    // Zeroed and one byte larger than the size given to the call, so a NUL always follows the
    // data.
    char buffer[kStringBufferBytes + 1] = {};
    DWORD size = kStringBufferBytes;
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    LONG result =
        RegQueryValueExA(key_.Get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    if (result != ERROR_SUCCESS)
        return result;
    // Works with or without a stored terminator: "abc" gives three characters whether `size` comes
    // back as 3 or 4.
    value.assign(buffer, strnlen(buffer, size));
    return ERROR_SUCCESS;
}

LONG CMyRegKey::QueryWideString(const std::string& name, std::wstring& value) const {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const std::wstring wideName = platform::AnsiToWide(name);
    // The value may change between the size question and the read: ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        LONG result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
        if (result != ERROR_SUCCESS)
            return result;
        if (!IsStringType(type))
            return ERROR_INVALID_DATA;
        // One character more than measured, which also covers an odd byte count: 5 bytes give 2 +
        // 1 characters, room for 6 bytes.
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&buffer[0]), &got);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return result;
        // The type is checked again because the value may have been replaced since it was
        // measured.
        if (!IsStringType(type))
            return ERROR_INVALID_DATA;
        // `got` is in bytes, the string's length in characters. Of a REG_MULTI_SZ value only the
        // first string survives the next step.
        buffer.resize(got / sizeof(wchar_t));
        value.assign(buffer.c_str());  // up to the first NUL: stored with or without one
        return ERROR_SUCCESS;
    }
    return ERROR_MORE_DATA;
}

LONG CMyRegKey::QueryStringBuffer(const std::string& name, char* buffer, DWORD& size) const {
    // Kept aside because the call overwrites `size` with the value's length.
    const DWORD capacity = size;
    // Every answer but a plain size query leaves a terminated text, empty on failure.
    auto fail = [&](LONG code) {
        if (buffer && capacity > 0)
            buffer[0] = '\0';
        return code;
    };
    if (!IsOpen())
        return fail(ERROR_INVALID_HANDLE);
    DWORD type = 0;
    LONG result =
        RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (result != ERROR_SUCCESS)
        return fail(result);
    // -1 is no Win32 code, so callers can tell a wrong type from a system error.
    if (!IsStringType(type))
        return fail(-1);
    // With a null buffer the call has only filled in `size`. Otherwise a NUL as the last byte
    // means that the text is already complete.
    if (!buffer || (size > 0 && buffer[size - 1] == '\0'))
        return ERROR_SUCCESS;
    // With a capacity of 4, an unterminated "abc" gets its NUL at index 3, while "abcd" has no
    // room left and is reported as needing 5 bytes.
    if (size < capacity) {
        buffer[size] = '\0';  // stored without its terminator
        return ERROR_SUCCESS;
    }
    // The value fills the buffer and has no terminator: it does not fit.
    size = capacity + 1;
    return fail(ERROR_MORE_DATA);
}

LONG CMyRegKey::SetDword(const std::string& name, uint32_t value) {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    // A DWORD copy gives the call an object of exactly the registry's type to read its bytes from.
    DWORD data = value;
    return RegSetValueExA(key_.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof(data));
}

LONG CMyRegKey::SetString(const std::string& name, const std::string& value) {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    // The length counts the NUL that c_str() guarantees: "abc" is stored as 4 bytes.
    return RegSetValueExA(key_.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1));
}

LONG CMyRegKey::QuerySubKeyCount(DWORD& count) const {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    return RegQueryInfoKeyA(key_.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
}

LONG CMyRegKey::EnumSubKey(DWORD index, std::string& name) const {
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    char buffer[kMaxKeyNameChars + 1] = {};
    // In: the buffer's size with room for the NUL. Out: the name's length without it, which is why
    // it can be used for the assignment below.
    DWORD length = kMaxKeyNameChars + 1;
    LONG result = RegEnumKeyExA(key_.Get(), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS)
        name.assign(buffer, length);
    return result;
}

}  // namespace lm
