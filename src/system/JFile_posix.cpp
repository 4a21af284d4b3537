/*
 * Positions C streams with fseeko and ftello; a 32-bit off_t would cut offsets past 2 GB.
 */
#include "system/JFile.h"

#include <sys/types.h>

namespace lm {

static_assert(sizeof(off_t) == 8, "64-bit file offsets are required");

int JFile::SeekStream(FILE* stream, int64_t offset, int origin) {
    return fseeko(stream, static_cast<off_t>(offset), origin);
}

int64_t JFile::TellStream(FILE* stream) {
    return static_cast<int64_t>(ftello(stream));
}

}  // namespace lm
