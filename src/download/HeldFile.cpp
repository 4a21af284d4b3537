#include "download/HeldFile.h"

#include <cctype>

namespace lm {

bool HeldFile::Matches(const std::string& expectedHex) const {
    Md5Digest digest{};
    if (expectedHex.empty() || !Digest(&digest))
        return false;
    const std::string actual = Md5HexUpper(digest);
    if (actual.size() != expectedHex.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != std::toupper(static_cast<unsigned char>(expectedHex[i])))
            return false;
    }
    return true;
}

}  // namespace lm
