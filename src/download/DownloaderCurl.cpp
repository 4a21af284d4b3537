// Placeholder until the transfer engine lands: no engine can be made yet.
#include "download/IDownloader.h"

namespace lm {

bool CreateDownloader(std::shared_ptr<IDownloader>* out) {
    if (out)
        out->reset();
    return false;
}

void ReleaseDownloaderAsync(std::shared_ptr<IDownloader> engine) {
    engine.reset();
}

bool WaitForReleasedDownloaders(uint32_t /*timeoutMs*/) {
    return true;
}

}  // namespace lm
