// Texts are looked up from the window, download and painting threads at
// once, also while the language is (re)chosen; run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"
#include "localisation/Localisation.h"

namespace lm {
namespace {

TEST(Threads, ConcurrentLookupsSeeWholeTexts) {
    test::ScratchHome home;
    SelectLanguage(L"Lumetra PC", 0x0804);
    std::vector<std::wstring> expected;
    std::vector<std::wstring> expectedEnglish;
    // Starting at -1 includes a key outside the table; each key's text therefore sits at index key
    // + 1, from 0 to 94.
    for (int key = -1; key <= 93; ++key) {
        expected.push_back(GetString(key));
        expectedEnglish.push_back(GetEnglishString(key));
    }
    const std::string code = GetLanguageCode();
    const int buttonWidth = LangMetric(4);

    // The threads just count differences, and the single check after the join reports them. Each
    // kind of text is compared 4 * 40 * 95 = 15200 times.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&expected, &expectedEnglish, &code, buttonWidth, &mismatches] {
            for (int round = 0; round < 40; ++round) {
                for (int key = -1; key <= 93; ++key) {
                    size_t at = static_cast<size_t>(key + 1);
                    if (GetString(key) != expected[at])
                        ++mismatches;
                    if (GetEnglishString(key) != expectedEnglish[at])
                        ++mismatches;
                }
                if (GetLanguageCode() != code || LangMetric(4) != buttonWidth)
                    ++mismatches;
            }
        });
    }
    // The same name and language are chosen again, so the right answers stay equal to the expected
    // ones. A difference can then come only from a reader that saw a half-built state.
    threads.emplace_back([] {
        for (int round = 0; round < 40; ++round)
            SelectLanguage(L"Lumetra PC", 0x0804);
    });
    // The threads hold references to this function's locals, so they have to end before it
    // returns.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace lm
