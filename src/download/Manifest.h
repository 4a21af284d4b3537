// Reading the download manifest into a DownloadConfig. The reader is pure: it
// only looks at the parsed XML and the save path, and answers with the result
// code of the first problem it finds, so every malformed manifest has its own
// clear error and the engine decides what to do with it.
#pragma once

#include <string>

#include "download/DownloadTypes.h"
#include "download/XMLParse.h"

namespace lm {

// Manifest format versions below this one are understood.
constexpr int32_t kManifestVersionLimit = 2;

// Fills `config` (zeroed first, threadsPerUrl 2) from the manifest. NoError on
// success, else the first problem: ConfigLoadError (no parser, or a save path
// of 260 characters or more), ConfigLoadVersionError, NeedUpdateDownload,
// ConfigLoadFileSizeError (missing, not a number, or not above 0),
// ConfigLoadUrlSizeError, ConfigLoadUrlError (missing item, or a URL longer
// than kMaxUrlLength), ConfigLoadHashSizeError, ConfigLoadHashError.
// Problems are logged. URL items beyond the tenth are ignored. Digests are
// kept upper-cased, the form the engine computes, whatever case the manifest uses.
// The save path is kept wide (savePathWide) with its ANSI form beside it; the
// length limit counts wide characters.
DownloadError ReadManifest(const IXMLParse* xml, const std::wstring& savePath, DownloadConfig* config);
// The file size a manifest text names ("download.size"); 0 when the text is
// not a manifest or names none.
uint64_t ManifestFileSize(const std::string& text);

// The same with a path in the ANSI code page (widened first).
DownloadError ReadManifest(const IXMLParse* xml, const std::string& savePath, DownloadConfig* config);

}  // namespace lm
