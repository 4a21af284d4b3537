// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks): the form in
// which the user data cache file keeps its text.
#pragma once

#include <string>

namespace lm {

std::string Base64Encode(const std::string& bytes);

// False (and *out untouched) when the text is not well-formed Base64. Line
// breaks and spaces around the text are ignored.
bool Base64Decode(const std::string& text, std::string* out);

}  // namespace lm
