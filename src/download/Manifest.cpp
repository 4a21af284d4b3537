/*
 * Turns manifest XML into a DownloadConfig, reading version, size, URLs and digests in that order
 * and stopping at the first problem. What was filled in before the problem stays in the config, so
 * only a NoError result means it is complete.
 */
#include "download/Manifest.h"

#include <cstdio>

#include "download/Md5.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

namespace {

// The pattern must hold exactly one %d. The longest result here, a hash path with a ten-digit
// index, has 35 characters and fits the buffer.
std::string ItemPath(const char* pattern, int32_t index) {
    char path[128];
    std::snprintf(path, sizeof(path), pattern, static_cast<int>(index));
    return path;
}

}  // namespace

uint64_t ManifestFileSize(const std::string& text) {
    std::shared_ptr<IXMLParse> xml;
    uint64_t size = 0;
    if (FAILED(CreateXMLParse(&xml)) || !xml->ParseText(text.c_str(), text.size()) ||
        !xml->ReadUInt64("download.size", &size))
        return 0;
    return size;
}

DownloadError ReadManifest(const IXMLParse* xml, const std::string& savePath, DownloadConfig* config) {
    return ReadManifest(xml, platform::AnsiToWide(savePath), config);
}

DownloadError ReadManifest(const IXMLParse* xml, const std::wstring& savePath, DownloadConfig* config) {
    if (!xml || !config)
        return DownloadError::ConfigLoadError;
    *config = DownloadConfig{};
    if (savePath.size() > kMaxSavePathLength) {
        WriteLog("Download_LoadManifest : save path too long (%d characters).\n",
                 static_cast<int>(savePath.size()));
        return DownloadError::ConfigLoadError;
    }
    config->savePathWide = savePath;
    config->savePath = platform::WideToAnsi(savePath);
    config->threadsPerUrl = 2;

    int32_t version = 0;
    if (!xml->ReadInt("download.version", &version))
        return DownloadError::ConfigLoadVersionError;
    // Tested before the other fields, so a version 2 manifest with a different layout asks for an
    // update instead of reporting a missing field.
    if (version >= kManifestVersionLimit)
        return DownloadError::NeedUpdateDownload;

    int32_t size = 0;
    if (!xml->ReadInt("download.size", &size))
        return DownloadError::ConfigLoadFileSizeError;
    // Must come before the cast below: -1 would turn into 4294967295.
    if (size <= 0) {
        WriteLog("Download_LoadManifest : file size %d is not usable.\n", static_cast<int>(size));
        return DownloadError::ConfigLoadFileSizeError;
    }
    config->size = static_cast<uint32_t>(size);

    int32_t urlCount = 0;
    if (!xml->ReadInt("download.url.size", &urlCount))
        return DownloadError::ConfigLoadUrlSizeError;
    // The second bound keeps i inside config->urls: a count of 12 fills the ten slots and leaves
    // items 10 and 11 unread.
    for (int32_t i = 0; i < urlCount && i < static_cast<int32_t>(kUrlSlots); ++i) {
        std::string url;
        if (!xml->ReadString(ItemPath("download.url.item_%d.value", i), &url))
            return DownloadError::ConfigLoadUrlError;
        if (url.size() > kMaxUrlLength) {
            WriteLog("Download_LoadManifest : url %d too long (%d characters).\n", static_cast<int>(i),
                     static_cast<int>(url.size()));
            return DownloadError::ConfigLoadUrlError;
        }
        config->urls[i].url = url;
        config->urls[i].valid = true;
    }

    int32_t hashCount = 0;
    if (!xml->ReadInt("download.hash.size", &hashCount))
        return DownloadError::ConfigLoadHashSizeError;
    // Item 0 is the whole file and item j is segment j - 1, so a file of three segments lists four
    // digests.
    for (int32_t j = 0; j < hashCount; ++j) {
        std::string hash;
        if (!xml->ReadString(ItemPath("download.hash.item_%d.value", j), &hash))
            return DownloadError::ConfigLoadHashError;
        if (j == 0) {
            config->wholeHash = DigestHexUpper(hash);
        } else {
            config->segmentHashes.push_back(DigestHexUpper(hash));
        }
    }
    return DownloadError::NoError;
}

}  // namespace lm
