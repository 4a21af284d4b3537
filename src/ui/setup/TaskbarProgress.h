// What the window's taskbar button shows: nothing on the welcome page, the
// download's percent and then the full installer's per mille on the progress
// page (moving stripes while there is no number yet), a full red bar on the
// failure page, and nothing once the installation has finished.
#pragma once

#include <cstdint>

#include "controller/ProgressModel.h"

namespace lm {

enum class TaskbarState { None, Indeterminate, Normal, Error };

struct TaskbarProgress {
    TaskbarState state = TaskbarState::None;
    uint32_t completed = 0;
    uint32_t total = 0;
    bool operator==(const TaskbarProgress& other) const {
        return state == other.state && completed == other.completed && total == other.total;
    }
    bool operator!=(const TaskbarProgress& other) const { return !(*this == other); }
};

TaskbarProgress TaskbarProgressFor(const ProgressSnapshot& progress);

}  // namespace lm
