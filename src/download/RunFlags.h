// RunFlags: the few facts of a run that the engine's parts read on every block
// and every pass (is it running, was it stopped, how large is the file, how
// much has arrived). They are plain atomics rather than members behind a lock
// because the writers of the output file check them under the file's own lock
// and the dispatcher under its wake lock; any extra lock here would have to
// nest inside both. The front (DownloaderCurl) owns the one instance and is
// the only writer, except that the output file's gate reads them.
#pragma once

#include <atomic>
#include <cstdint>

namespace lm {

struct RunFlags {
    std::atomic<bool> downloading{false};
    std::atomic<bool> cancelled{false};
    std::atomic<uint64_t> fileSize{0};
    std::atomic<uint64_t> received{0};
    std::atomic<int32_t> plannedCount{0};
};

}  // namespace lm
