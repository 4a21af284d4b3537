// An independent check of a fetched file against its manifest, for
// lumetra-fetch --verify: it trusts nothing the engine reported.
#pragma once

#include <string>

namespace lm::tools {

// True when the file's whole-file digest matches the manifest's item_0, or
// every 1 MiB segment matches its digest (the engine's acceptance rule).
// False with a reason otherwise.
bool VerifyAgainstManifest(const std::string& manifestText, const std::wstring& file, std::string& reason);

}  // namespace lm::tools
