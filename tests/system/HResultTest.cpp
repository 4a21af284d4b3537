// HResult.h is portable: it must not bring <windows.h> (or any part of the SDK)
// into the files that include it, and its codes keep the SDK's values. The
// headers come first so that nothing else can have pulled the SDK in.
#include "download/IDownloader.h"
#include "system/HResult.h"

#if defined(_WINDOWS_) || defined(_WINERROR_) || defined(_WINNT_)
#error "a portable header brought Windows headers along"
#endif

#include <gtest/gtest.h>

namespace lm {
namespace {

TEST(HResultTest, CodesKeepTheSdkValues) {
    EXPECT_EQ(static_cast<uint32_t>(S_OK), 0u);
    EXPECT_EQ(static_cast<uint32_t>(S_FALSE), 1u);
    EXPECT_EQ(static_cast<uint32_t>(E_ABORT), 0x80004004u);
    EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
    EXPECT_EQ(static_cast<uint32_t>(E_POINTER), 0x80004003u);
    EXPECT_EQ(static_cast<uint32_t>(E_INVALIDARG), 0x80070057u);
    EXPECT_EQ(static_cast<uint32_t>(E_OUTOFMEMORY), 0x8007000Eu);
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_FALSE(FAILED(S_OK));
}

}  // namespace
}  // namespace lm
