// The log archive that rides on the finish report of a failed run: a plain
// deflate ZIP of the payload installer's log (and the device tool's log when
// present), written next to the log and deleted after the post.
#pragma once

#include <string>

namespace lm {

class InstallReport;

// A small archive writer over minizip. Holds at most one open archive.
class JZip {
public:
    JZip() = default;
    virtual ~JZip();
    JZip(const JZip&) = delete;
    JZip& operator=(const JZip&) = delete;

    // Closes any archive still open and creates a new one; an empty password
    // means none. False when the file cannot be created.
    virtual bool Create(const std::wstring& archivePath, const std::string& password);
    // Adds a file's current contents under an entry name (deflate). False when
    // no archive is open or the source does not exist; a failure while adding is
    // not reported.
    virtual bool AddFile(const std::wstring& sourcePath, const std::wstring& entryName);
    virtual bool Reserved();
    // Finishes and closes the open archive, if any. Always true.
    virtual bool Close();

private:
    void* zip_ = nullptr;
    std::string password_;
};

// The archive path for a log path: the file name's ".log" extension (of any
// case) becomes ".zip"; a name without it gets ".zip" appended, so the archive
// never takes the log's own path. Empty for an empty path.
std::wstring LogArchivePath(const std::wstring& logPath);

// Packs "devcon.log" (from the temporary folder, when there) and the record's
// log as "install.log" and returns the archive path. The archive may not exist
// afterwards (its folder missing); the post then goes without it.
std::wstring BuildLogArchive(const InstallReport& report);

}  // namespace lm
