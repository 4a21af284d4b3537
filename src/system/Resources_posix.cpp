/*
 * Reports every text resource as missing and leaves the caller's text untouched.
 */
#include "system/Resources.h"

namespace lm {

bool LoadResourceText(int, const std::wstring&, std::string&) {
    return false;
}

}  // namespace lm
