// The process-wide text log, install.log. Every line carries the time since the
// log was opened (not wall-clock time), and the file is opened, appended and
// closed for every message so that it survives a crash and other readers (the
// log uploader) can open it at any time. A hook passes every message on to the
// diagnostic view. A log above kLogRestartBytes is started afresh, the old one
// kept beside it as "<name>.old", so that a long history (or a flood of lines)
// never grows it without end.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <mutex>
#include <string>

#include "system/Strings.h"

namespace lm {

using LineHook = int (*)(const char* message);
using TickSource = uint32_t (*)();

constexpr long kLogRestartBytes = 10L * 1024 * 1024;

class ILog {
public:
    virtual ~ILog() = default;

    // Stores the path, restarts the clock and appends the run separator and the
    // opening line. The folder must exist. Returns 1 whether or not the file opened.
    int InitLog(const std::wstring& path);
    // Replaces the line hook (null for none). The hook runs on the writing thread.
    void SetLineHook(LineHook hook);
    // Test seam: the millisecond tick counter (the system's by default).
    void SetTickSource(TickSource source);

    // Appends one stamped line: "HH:MM:SS :" + message + line break.
    void Write(const char* message);

    std::wstring Path() const { return path_; }

private:
    uint32_t Tick() const;
    // The log opened for appending, positioned at its end; a file above
    // kLogRestartBytes is first moved to "<path>.old". Called under fileLock_.
    FILE* OpenForAppend();

    std::wstring path_;
    uint32_t startTick_ = 0;
    // Atomic: set from one thread while others write lines (the hook is called
    // outside the file lock).
    std::atomic<LineHook> hook_{nullptr};
    std::atomic<TickSource> tick_{nullptr};
    // One append at a time. The Windows C run time appends by seeking to the end
    // and then writing; another thread's append between the two steps lands at
    // the same offset and one of the lines is lost.
    std::mutex fileLock_;
};

// The process-wide log, created on first use (not locked: the first call comes
// from start-up before any other thread exists).
ILog* GetLog();

// Formats like printf into a 13,000-byte buffer (longer texts are cut) and
// writes the result to GetLog().
void WriteLog(const char* format, ...) LM_PRINTF(1, 2);

// The ten stamp characters written before a message after `elapsedSeconds`.
std::string LogStamp(uint32_t elapsedSeconds);

}  // namespace lm
