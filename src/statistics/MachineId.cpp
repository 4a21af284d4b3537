#include "statistics/MachineId.h"

namespace lm {

// Placeholder until the adapter-based derivation lands.
std::string GetMachineId() { return {}; }
std::string NewRunId() { return "00000000000000000000000000000000"; }

}  // namespace lm
