// One setup per user session. Two copies would share one target file in
// Downloads: the second's download would wipe the first's while the first's
// digests still pass. A second setup.exe brings the first one's window to the
// front and ends.
#pragma once

#include <string>

#include "system/WinHandles.h"

namespace lm {

// The session-local mutex that marks a running setup ("Local\" namespace:
// one per logged-on session, never shared with another user's session).
inline constexpr wchar_t kSingleSetupMutex[] = L"Local\\Lumetra PC Setup 6b1f0c2e-single-instance";

class SingleSetup {
public:
    SingleSetup() = default;
    SingleSetup(const SingleSetup&) = delete;
    SingleSetup& operator=(const SingleSetup&) = delete;

    // Claims the session's mutex: true for the first setup, which keeps it
    // for its life; false when another setup holds it (or the mutex cannot be
    // made, which counts as another setup rather than as two downloads).
    bool Claim();

private:
    ScopedKernelHandle mutex_;
};

// Brings the running setup's window (a dialog titled `title`) to the front,
// restored when minimised. False when no such window shows (yet).
bool ActivateRunningSetup(const std::wstring& title);

}  // namespace lm
