/*
 * Positions C streams with 64-bit offsets, so files past 2 GB work.
 */
#include "system/JFile.h"

namespace lm {

int JFile::SeekStream(FILE* stream, int64_t offset, int origin) {
    return fseeko64(stream, offset, origin);
}

int64_t JFile::TellStream(FILE* stream) {
    return ftello64(stream);
}

}  // namespace lm
