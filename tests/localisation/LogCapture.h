// Collects the log's messages while it lives (the log has one hook).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "system/Log.h"

namespace lm::test {

class LogCapture {
public:
    LogCapture() {
        Take();  // under the lock: a late line of an earlier capture may still arrive
        GetLog()->SetLineHook(&Hook);
    }
    ~LogCapture() { GetLog()->SetLineHook(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> hold(Lock());
        std::vector<std::string> lines;
        lines.swap(Lines());
        return lines;
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static int Hook(const char* message) {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().emplace_back(message);
        return 0;
    }
};

}  // namespace lm::test
