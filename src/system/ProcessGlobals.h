// Process-wide values that start-up sets once, before any other thread runs,
// and that dialogs and resource loads read later: the module instance handle.
#pragma once

namespace lm {

// The program's instance handle (an HINSTANCE on Windows); null until set.
void SetInstanceHandle(void* instance);
void* GetInstanceHandle();

}  // namespace lm
