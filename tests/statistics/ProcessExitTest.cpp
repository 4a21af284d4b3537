// The start report's thread may still be fetching the user data when the setup
// process exits, and exit destroys function statics. What that thread uses (the
// token service's shared state, the machine identifier's cache) must therefore
// live for the whole process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "statistics/MachineId.h"
#include "statistics/WebStatsManager.h"

namespace lm {
namespace {

// Runs after the destructors of every static made later: gives the thread
// below time to touch what they destroyed.
void Linger() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST(ProcessExitTest, TokenStateAndMachineIdOutliveExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A sanitizer that sees freed or destroyed state used reports it on stderr;
    // an unsanitized build may crash.
    EXPECT_EXIT(
        {
            std::atexit(Linger);
            std::thread([] {
                for (;;) {
                    SetCurrentUserToken(std::string(100, 't'));  // longer than any short-string buffer
                    GetCurrentUserToken();
                    GetMachineId();
                }
            }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);  // runs the static destructors while the thread goes on
        },
        ::testing::ExitedWithCode(0),
        ::testing::AllOf(::testing::Not(::testing::HasSubstr("Sanitizer")),
                         ::testing::Not(::testing::HasSubstr("runtime error"))));
}

}  // namespace
}  // namespace lm
