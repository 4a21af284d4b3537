/*
 * Finds a resource in the running program's module and copies its text out; each step that fails
 * returns before `text` is touched.
 */
#include "system/Resources.h"

#include <windows.h>

#include <cstring>

namespace lm {

bool LoadResourceText(int id, const std::wstring& type, std::string& text) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type.c_str());
    if (!resource)
        return false;
    DWORD size = SizeofResource(module, resource);
    if (size == 0)
        return false;
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded)
        return false;
    const char* data = static_cast<const char*>(LockResource(loaded));
    if (!data)
        return false;
    // Resource data need not end in a NUL, so the search for one is bounded by the resource's
    // size.
    text.assign(data, strnlen(data, size));
    return true;
}

}  // namespace lm
