// The pieces behind GetMachineId and NewRunId: the pure derivation of the
// machine identifier from an adapter list (tested with plain data), the cache
// that computes it once, and the platform functions that read the adapters and
// tell physical adapters from virtual ones.
//
// The identifier must never change for a given computer (the user-profile API
// looks users up by it), so the derivation keeps every quirk it has always had:
// the virtual-machine prefix test looks at the fallback list built so far, not
// at the address being added, and addresses are printed in lower case although
// some prefixes contain upper-case letters (those can never match).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lm {

struct NetworkAdapter {
    std::string name;                  // the adapter's name (a GUID text on Windows)
    std::array<uint8_t, 6> address{};  // the first six bytes of its hardware address
};

// Fills `adapters` in the system's order; false when the list cannot be read.
using AdapterReader = std::function<bool(std::vector<NetworkAdapter>& adapters)>;
// Whether the adapter of this name is a physical one.
using PhysicalAdapterTest = std::function<bool(const std::string& adapterName)>;

// Case-sensitive substrings that mark a virtual machine's adapter.
extern const std::array<const char*, 9> kVirtualMachinePrefixes;

// "%02x-%02x-%02x-%02x-%02x-%02x".
std::string FormatMacAddress(const std::array<uint8_t, 6>& address);

// True when `text` contains one of kVirtualMachinePrefixes.
bool ContainsVirtualMachinePrefix(const std::string& text);

// The machine identifier from one adapter read (a second, fresh read only when
// neither a physical adapter nor a fallback address was found): addresses of
// physical adapters, else the fallback list of the first three adapters, else
// the first three addresses of the fresh read; finally sorted in byte order
// and joined with ":". Empty when the first read fails.
std::string DeriveMachineId(const AdapterReader& read, const PhysicalAdapterTest& isPhysical);

// Computes the identifier on first use under a lock (concurrent first callers
// wait for the one computation) and again on the next request when it came
// out empty. Every caller receives its own copy.
class MachineIdCache {
public:
    MachineIdCache(AdapterReader read, PhysicalAdapterTest isPhysical);
    std::string Get();

private:
    AdapterReader read_;
    PhysicalAdapterTest isPhysical_;
    std::mutex lock_;
    std::string cached_;
};

// A GUID as the COM generator returns it.
struct RunGuid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};
};

// "%08X%04X%04X" + eight "%02X": 32 upper-case hex digits.
std::string FormatRunId(const RunGuid& guid);

// Platform functions.
bool ReadNetworkAdapters(std::vector<NetworkAdapter>& adapters);
bool IsPhysicalAdapter(const std::string& adapterName);
// A fresh random GUID; false (and `guid` unchanged) when none could be made.
bool CreateRunGuid(RunGuid& guid);

#ifndef _WIN32
// The native reader and test over a folder laid out as /sys/class/net/ (with
// its trailing "/"): one folder per interface with "type", "address" and
// "ifindex", and a "device" entry for a physical one.
bool ReadNetworkAdaptersIn(const std::string& root, std::vector<NetworkAdapter>& adapters);
bool IsPhysicalAdapterIn(const std::string& root, const std::string& adapterName);
#endif

}  // namespace lm
