// Text resources embedded in the program (the version texts of type "txt",
// the download manifests of type "xml"). The native build has no resources.
#pragma once

#include <string>

namespace lm {

// The bytes of resource `id` of type `type` in the program's own module, up to
// the first NUL. False when the resource is missing or empty, or cannot be
// loaded or locked; `text` is changed only on success.
bool LoadResourceText(int id, const std::wstring& type, std::string& text);

}  // namespace lm
