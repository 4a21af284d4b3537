// Identity of this computer and of this setup run, as the reports and the
// user-profile API see them. The machine identifier is derived from the MAC
// addresses of the network adapters and must come out the same on the same
// computer every time: its derivation is fixed in every detail.
#pragma once

#include <string>

namespace lm {

// The cached machine identifier ("00-1a-2b-3c-4d-5e:9c-b6-d0-11-22-33"), computed
// on first use (again when it came out empty). Safe from any thread.
std::string GetMachineId();

// A new GUID as 32 upper-case hex digits, no dashes or braces.
std::string NewRunId();

}  // namespace lm
