// The only door between the setup controller (or a tool) and the download
// engine. One engine serves one run: create it, give it a callback, start it
// with a manifest and a save path, poll it, read its facts, Stop it and release
// it with ReleaseDownloaderAsync. All work happens on the engine's own threads.
//
// Every started run ends with exactly one Failed or Finished callback (Stop
// included), so a caller may wait for that callback without a time limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "download/DownloadTypes.h"
#include "system/HResult.h"
#include "system/Platform.h"

namespace lm {

class IDownloader {
public:
    // Stops the run, then waits for the engine's threads (up to 30 s each before
    // it logs that a thread is late). Destroy engines with ReleaseDownloaderAsync.
    virtual ~IDownloader() = default;

    // Copies the manifest text (up to `length` characters or its NUL, whichever
    // comes first) and returns S_OK at once with the downloading flag set; parsing
    // and the transfer run on a new thread. E_INVALIDARG for a null text.
    // The save path stays wide from here to the file's open (any user name works).
    virtual HRESULT StartWithManifestText(const char* text, size_t length, const std::wstring& savePath) = 0;
    // Downloads the manifest into savePath + ".cfg" (three attempts) on a new
    // thread, then starts as from a file. E_INVALIDARG when ".cfg" cannot be created.
    virtual HRESULT StartWithManifestUrl(const std::string& url, const std::wstring& savePath) = 0;
    // Loads the manifest file and starts the run on the calling thread (the mirror
    // checks run here, the transfers on their own threads). No callback on failure.
    virtual HRESULT StartWithManifestFile(const std::wstring& manifestPath, const std::wstring& savePath) = 0;

    // The same with a save path in the ANSI code page (widened first).
    HRESULT StartWithManifestText(const char* text, size_t length, const std::string& savePath) {
        return StartWithManifestText(text, length, platform::AnsiToWide(savePath));
    }
    HRESULT StartWithManifestUrl(const std::string& url, const std::string& savePath) {
        return StartWithManifestUrl(url, platform::AnsiToWide(savePath));
    }
    HRESULT StartWithManifestFile(const std::wstring& manifestPath, const std::string& savePath) {
        return StartWithManifestFile(manifestPath, platform::AnsiToWide(savePath));
    }
    // Mirror checks, output file, transfers. E_FAIL with DownloadCheckUrlError
    // when no mirror is usable. No callback on failure.
    virtual HRESULT BeginDownload(const DownloadConfig& config) = 0;
    // Stops all transfers and closes the file. A run that had not ended yet ends
    // with one Failed callback (0, 0) from an engine thread.
    virtual HRESULT Stop() = 0;
    virtual bool IsDownloading() const = 0;
    // E_POINTER for an empty callable.
    virtual HRESULT SetCallback(StatusCallback callback) = 0;
    // Planned item count, sizes and a copy of the item table. E_POINTER for null.
    virtual HRESULT GetDownloadInfo(DownloadInfo* info) = 0;
    virtual DownloadStatus GetStatus() const = 0;
    // Applies to every later transfer, size probe and manifest download.
    virtual void SetProxy(const ProxyConfig& proxy) = 0;
    // Some transfer was given the CDN mirror.
    virtual bool IsSwitchedToCdn() const = 0;
    virtual DownloadError GetErrorCode() const = 0;
    virtual std::string GetErrorName() const = 0;
    // URL of the segment whose failure ended the run (empty if none).
    virtual std::string GetFailedUrl() const = 0;
    // URL chosen by the last repair; empty when the last repair found none.
    virtual std::string GetRepairUrl() const = 0;
    // libcurl result of the segment whose failure ended the run (0 if none).
    virtual int32_t GetFailedTransferCode() const = 0;
    // All ten manifest slots in order (after the mirror checks; empty before).
    virtual std::vector<UrlCfg> GetAllUrlInfo() const = 0;
    // The mirrors chosen for the transfer, at most five.
    virtual std::vector<UrlCfg> GetUsedUrlInfo() const = 0;
    virtual double GetCdnDownloadedKb() const = 0;
    // One record per used mirror with a host: kilobytes received from it.
    virtual std::vector<DomainDownloadSize> GetHostDownloadedKb() const = 0;
    // Moves to the CDN mirror in the order they happened.
    virtual std::vector<CdnSwitchRecord> GetCdnSwitchRecords() const = 0;
    // The manifest's MD5 of the whole file (hex), for checking the file again
    // after the engine has let it go; empty before a manifest was read.
    virtual std::string GetFileHash() const = 0;
};

// Creates a DownloaderCurl. False when no object could be made.
bool CreateDownloader(std::shared_ptr<IDownloader>* out);

// Drops the caller's reference on a thread of its own, so that the caller never
// waits for the destructor (which waits for transfer threads). Returns at once.
void ReleaseDownloaderAsync(std::shared_ptr<IDownloader> engine);

// Waits until every engine handed to ReleaseDownloaderAsync has been destroyed,
// at most timeoutMs. True when none is left. For orderly process teardown and tests.
bool WaitForReleasedDownloaders(uint32_t timeoutMs);

}  // namespace lm
