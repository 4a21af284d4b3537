/*
 * Derives the machine identifier from the network adapters and formats run identifiers.
 * GetMachineId asks one process-wide cache, which calls DeriveMachineId with the platform's reader
 * and physical-adapter test. The derivation walks the adapter list once, building the list of
 * physical addresses and a short fallback list side by side, then sorts the parts of whichever it
 * uses. NewRunId is independent of this and keeps no state.
 */
#include "statistics/MachineId.h"

#include <algorithm>

#include "statistics/MachineIdDerivation.h"
#include "system/Strings.h"

namespace lm {

// Keep the letter case as it is: addresses are printed in lower case, so only 00-05-69, 00-50-56,
// 00-1c-14 and 08-00-27 can match, and a change would alter existing identifiers.
const std::array<const char*, 9> kVirtualMachinePrefixes = {
    "00-05-69", "00-0C-29", "00-50-56", "00-1c-14", "00-1C-42",
    "00-03-FF", "00-0F-4B", "00-16-3E", "08-00-27",
};

namespace {

constexpr size_t kFallbackAdapters = 3;

void AppendJoined(std::string& list, const std::string& address) {
    if (!list.empty())
        list += ':';
    list += address;
}

// Makes the result independent of adapter order: "9c-…:00-…" becomes "00-…:9c-…". Duplicate
// addresses stay.
std::string SortedInByteOrder(const std::string& identifier) {
    std::vector<std::string> parts = SplitString(identifier, ':');
    if (parts.size() < 2)
        return identifier;
    // std::string compares its characters as unsigned bytes (char_traits<char>).
    std::stable_sort(parts.begin(), parts.end());
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            joined += ':';
        joined += parts[i];
    }
    return joined;
}

}  // namespace

std::string FormatMacAddress(const std::array<uint8_t, 6>& a) {
    return StrFormat("%02x-%02x-%02x-%02x-%02x-%02x", a[0], a[1], a[2], a[3], a[4], a[5]);
}

bool ContainsVirtualMachinePrefix(const std::string& text) {
    // The search is not tied to the start of an address, so a match in its middle counts too.
    return std::any_of(kVirtualMachinePrefixes.begin(), kVirtualMachinePrefixes.end(),
                       [&text](const char* prefix) { return text.find(prefix) != std::string::npos; });
}

std::string DeriveMachineId(const AdapterReader& read, const PhysicalAdapterTest& isPhysical) {
    std::vector<NetworkAdapter> adapters;
    if (!read(adapters))
        return {};

    std::string identifier;
    std::string fallback;
    for (size_t index = 0; index < adapters.size(); ++index) {
        const std::string address = FormatMacAddress(adapters[index].address);
        // The test looks at the list so far: once a taken address matched, nothing more is added.
        if (index < kFallbackAdapters && !ContainsVirtualMachinePrefix(fallback))
            AppendJoined(fallback, address);
        if (isPhysical(adapters[index].name))
            AppendJoined(identifier, address);
    }

    if (identifier.empty())
        identifier = fallback;
    // Reached only when the first read succeeded with no adapters, since the first adapter always
    // enters the empty fallback list.
    if (identifier.empty()) {
        std::vector<NetworkAdapter> fresh;
        if (read(fresh)) {
            for (size_t index = 0; index < fresh.size() && index < kFallbackAdapters; ++index) {
                AppendJoined(identifier, FormatMacAddress(fresh[index].address));
            }
        }
    }
    return SortedInByteOrder(identifier);
}

MachineIdCache::MachineIdCache(AdapterReader read, PhysicalAdapterTest isPhysical)
    : read_(std::move(read)), isPhysical_(std::move(isPhysical)) {}

std::string MachineIdCache::Get() {
    // Held during the derivation as well, so the reader and the test must not call back into this
    // cache.
    std::lock_guard<std::mutex> guard(lock_);
    if (cached_.empty())
        cached_ = DeriveMachineId(read_, isPhysical_);
    return cached_;
}

std::string FormatRunId(const RunGuid& g) {
    return StrFormat("%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", g.data1, g.data2, g.data3, g.data4[0],
                     g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
}

std::string GetMachineId() {
    // Never destroyed: the report threads may still ask while the process exits.
    static MachineIdCache* cache = new MachineIdCache(ReadNetworkAdapters, IsPhysicalAdapter);
    return cache->Get();
}

std::string NewRunId() {
    RunGuid guid;
    CreateRunGuid(guid);
    return FormatRunId(guid);
}

}  // namespace lm
