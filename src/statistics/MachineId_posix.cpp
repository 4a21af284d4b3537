// Native sources of the machine identity: interfaces from /sys/class/net (a
// physical one has a "device" link), and a random GUID.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "statistics/MachineIdDerivation.h"

namespace lm {

namespace {

constexpr char kNetRoot[] = "/sys/class/net/";
constexpr int kLoopbackType = 772;  // ARPHRD_LOOPBACK

// Keeps a name joined to the root inside that folder, and drops the two directory entries that are
// not interfaces.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

int ReadNumber(const std::string& path, int fallback) {
    std::ifstream in(path);
    int value = fallback;
    // A failed extraction may overwrite value with 0, so the fallback is returned explicitly.
    return (in >> value) ? value : fallback;
}

bool ParseAddress(const std::string& path, std::array<uint8_t, 6>& address) {
    std::ifstream in(path);
    std::string text;
    if (!(in >> text))
        return false;
    unsigned bytes[6];
    char tail = 0;
    // The trailing %c catches longer addresses: exactly six bytes give 6 conversions, while a
    // seventh byte makes the ":" after the sixth count as the 7th and the address is refused. Two
    // digits at most per field keep each value within 0xFF.
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &bytes[0], &bytes[1], &bytes[2], &bytes[3],
                    &bytes[4], &bytes[5], &tail) != 6) {
        return false;
    }
    for (size_t i = 0; i < address.size(); ++i)
        address[i] = static_cast<uint8_t>(bytes[i]);
    return true;
}

}  // namespace

bool ReadNetworkAdapters(std::vector<NetworkAdapter>& adapters) {
    return ReadNetworkAdaptersIn(kNetRoot, adapters);
}

bool IsPhysicalAdapter(const std::string& adapterName) {
    return IsPhysicalAdapterIn(kNetRoot, adapterName);
}

bool ReadNetworkAdaptersIn(const std::string& root, std::vector<NetworkAdapter>& adapters) {
    adapters.clear();
    DIR* dir = opendir(root.c_str());
    if (!dir)
        return false;
    std::vector<std::pair<int, NetworkAdapter>> found;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!IsPlainName(name))
            continue;
        std::string base = root + name + "/";
        // An interface whose type cannot be read gets 0 and is therefore kept, not taken for
        // loopback.
        if (ReadNumber(base + "type", 0) == kLoopbackType)
            continue;
        NetworkAdapter adapter;
        adapter.name = name;
        // An interface without a six-byte address is left out altogether, so it uses up none of
        // the places in the fallback list.
        if (!ParseAddress(base + "address", adapter.address))
            continue;
        // An unreadable index counts as 0 and sorts ahead of the positive ones. The order matters
        // because the derivation's fallback takes only the first adapters; readdir promises none,
        // and the stable sort keeps its order only among equal indexes.
        found.emplace_back(ReadNumber(base + "ifindex", 0), adapter);
    }
    closedir(dir);
    // The system's order: by interface index.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& item : found)
        adapters.push_back(item.second);
    // Like the Windows adapter list, an empty list is a failed read.
    return !adapters.empty();
}

bool IsPhysicalAdapterIn(const std::string& root, const std::string& adapterName) {
    if (!IsPlainName(adapterName))
        return false;
    struct stat st {};
    // Only the existence of the entry counts. stat follows links, so a "device" link whose target
    // is gone does not make the adapter physical.
    return stat((root + adapterName + "/device").c_str(), &st) == 0;
}

bool CreateRunGuid(RunGuid& guid) {
    std::random_device random;
    auto word = [&random] { return static_cast<uint32_t>(random()); };
    // Four 32-bit draws supply all 128 bits; the version and variant marks then replace six of
    // them.
    uint32_t parts[4] = {word(), word(), word(), word()};
    guid.data1 = parts[0];
    guid.data2 = static_cast<uint16_t>(parts[1] >> 16);
    // Version 4 (random) in the high nibble of data3, as generated GUIDs carry it.
    guid.data3 = static_cast<uint16_t>((parts[1] & 0x0FFF) | 0x4000);
    for (size_t i = 0; i < 4; ++i) {
        guid.data4[i] = static_cast<uint8_t>(parts[2] >> (8 * i));
        guid.data4[i + 4] = static_cast<uint8_t>(parts[3] >> (8 * i));
    }
    // Has to follow the loop, which would otherwise overwrite the mark. The low six bits stay
    // random: 0xFF becomes 0xBF.
    guid.data4[0] = static_cast<uint8_t>((guid.data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return true;
}

}  // namespace lm
