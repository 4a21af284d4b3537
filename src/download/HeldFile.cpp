/*
 * Compares the MD5 read through the held handle with an expected hex digest.
 */
#include "download/HeldFile.h"

namespace lm {

bool HeldFile::Matches(const std::string& expectedHex) const {
    Md5Digest digest{};
    if (expectedHex.empty() || !Digest(&digest))
        return false;
    return Md5HexUpper(digest) == DigestHexUpper(expectedHex);
}

}  // namespace lm
