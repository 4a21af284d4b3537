// FileVerifier: the whole-file check at the end of a run and the repairs it
// starts. It verifies the file against the manifest's digests (from the
// segment digests taken ahead where it can, else by reading the file), and for
// each bad segment starts a repair transfer on a mirror chosen so that the
// bounded rounds of RepairLedger each try another mirror where one exists.
//
// Its lock serialises the checks and guards the ledger. While it is held the
// verifier calls its Host only to read (transfers, dead mirrors, the CDN
// reserve), to note a mirror choice and to start a repair transfer: none of
// these takes a lock above the table's or makes a status callback. Ending the
// run is left to the caller, after the check returned: the verdict says how.
// The repair URL has a lock of its own, so a getter never waits for a check.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "download/Dispatch.h"
#include "download/DownloadTypes.h"
#include "download/EngineFile.h"
#include "download/Integrity.h"
#include "download/RangeTable.h"

namespace lm {

class FileVerifier {
public:
    class Host {
    public:
        // The transfers with their speeds measured over seconds.
        virtual std::vector<ItemView> MeasuredViews() = 0;
        virtual std::vector<std::string> DeadUrls(const std::vector<ItemView>& views) const = 0;
        virtual CdnReserve CurrentCdn() const = 0;
        virtual void NoteChosenUrl(const std::string& url) = 0;
        virtual void RecordCdnSwitch(const std::string& abandonedUrl, int32_t reason) = 0;
        // A running transfer of start..end on `url` that never goes back to
        // `excluded`, published in the table but not begun.
        virtual RangeTable::TransferPtr PublishRange(const std::string& url, uint64_t start, uint64_t end,
                                                     std::vector<std::string> excluded) = 0;
        virtual void BeginRange(const RangeTable::TransferPtr& transfer) = 0;

    protected:
        ~Host() = default;
    };

    // `config` (digests upper-case) and `path` are written before the first
    // transfer starts and never after.
    FileVerifier(Host& host, EngineFile& file, const RangeTable& table, const DownloadConfig& config,
                 const std::wstring& path)
        : host_(host), file_(file), table_(table), config_(config), path_(path) {}
    FileVerifier(const FileVerifier&) = delete;
    FileVerifier& operator=(const FileVerifier&) = delete;

    enum class Outcome {
        Passed,
        Pending,       // repairs (or a move by the dispatcher) will bring another check
        Failed,        // the file can never verify: the run ends with the hash error
        Unrepairable,  // bad segments and no mirror took a repair: the run ends
    };
    // The check when the last transfer ended (the file flushed first).
    Outcome Check();
    // The file against the digests (flushed first), for the dispatcher's end of a run.
    Verification VerifyAtEnd();

    // A repair transfer was started in this run.
    bool Repairing() const { return repairing_.load(); }
    // The mirror of the latest repair (empty when the latest found none).
    std::string RepairUrl() const;
    void Reset();

private:
    // The file against the digests, from the segment digests taken ahead where
    // it can, else reading the whole file.
    Verification VerifyNow();
    // Starts a repair of the segment; false when no mirror can take it.
    bool RepairData(size_t segment, uint64_t start, uint64_t end);
    void SetRepairUrl(const std::string& url);

    Host& host_;
    EngineFile& file_;
    const RangeTable& table_;
    const DownloadConfig& config_;
    const std::wstring& path_;

    std::mutex verifyLock_;  // serialises the checks, guards the ledger
    RepairLedger ledger_;
    std::atomic<bool> repairing_{false};
    mutable std::mutex urlLock_;
    std::string repairUrl_;
};

}  // namespace lm
