#include "system/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "system/Platform.h"

namespace lm {

namespace {
constexpr size_t kMessageBufferSize = 13000;
constexpr size_t kStampLength = 10;
}  // namespace

ILog* GetLog() {
    static ILog* log = new ILog();  // never destroyed: threads may log until the process ends
    return log;
}

int ILog::InitLog(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(fileLock_);
    path_ = path;
    startTick_ = Tick();
    if (FILE* file = OpenForAppend()) {
        std::fputs("\n\n----------------------------------------\n", file);
        std::fputs("00:00:00 : Init Log OK.\n", file);
        std::fclose(file);
    }
    return 1;
}

FILE* ILog::OpenForAppend() {
    FILE* file = platform::OpenFile(path_, "at");
    if (!file)
        return nullptr;
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) <= kLogRestartBytes)
        return file;
    std::fclose(file);
    // When the move fails (a reader holds the file without delete sharing),
    // the lines go on into the long log rather than nowhere.
    platform::ReplaceFileWith(path_, path_ + L".old");
    file = platform::OpenFile(path_, "at");
    if (file)
        std::fseek(file, 0, SEEK_END);
    return file;
}

uint32_t ILog::Tick() const {
    TickSource source = tick_.load();
    return source ? source() : platform::TickCount();
}

void ILog::SetLineHook(LineHook hook) {
    hook_ = hook;
}

void ILog::SetTickSource(TickSource source) {
    tick_ = source;
}

std::string LogStamp(uint32_t elapsedSeconds) {
    const std::string stamp =
        StrFormat("%02d:%02d:%02d : ", static_cast<int>(elapsedSeconds / 3600),
                  static_cast<int>((elapsedSeconds % 3600) / 60), static_cast<int>(elapsedSeconds % 60));
    // Only the first ten characters are written: the space before the colon of a
    // three-digit hour pushes the colon out, exactly as the log has always done.
    return stamp.substr(0, kStampLength);
}

void ILog::Write(const char* message) {
    {
        std::lock_guard<std::mutex> guard(fileLock_);  // not held while the hook runs
        uint32_t elapsed = (Tick() - startTick_) / 1000;
        if (!path_.empty()) {
            if (FILE* file = OpenForAppend()) {
                std::string stamp = LogStamp(elapsed);
                std::fwrite(stamp.data(), 1, stamp.size(), file);
                std::fputs(message, file);
                std::fputc('\n', file);
                std::fclose(file);
            }
        }
    }
    if (LineHook hook = hook_.load())
        hook(message);
}

void WriteLog(const char* format, ...) {
    char buffer[kMessageBufferSize];
    std::memset(buffer, 0, sizeof(buffer));
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    GetLog()->Write(buffer);
}

}  // namespace lm
