/*
 * Keeps one pointer in an atomic, so threads can read it without a lock.
 */
#include "system/ProcessGlobals.h"

#include <atomic>

namespace lm {

namespace {
std::atomic<void*> g_instance{nullptr};
}  // namespace

void SetInstanceHandle(void* instance) {
    g_instance = instance;
}

void* GetInstanceHandle() {
    return g_instance;
}

}  // namespace lm
