// Windows sources of the machine identity: the IP helper's adapter list, the
// two registry tests for physical adapters, and COM's GUID generator.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "statistics/MachineIdDerivation.h"
#include "system/RegKey.h"
#include "system/Strings.h"

namespace lm {

namespace {

constexpr ULONG kFirstAdapterBufferBytes = 648;
constexpr DWORD kRegistryTextBytes = 260;
constexpr DWORD kPhysicalCharacteristic = 0x4;

// Class key of network adapters (the letter case is the one this test has always used).
constexpr char kNetworkClassKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
constexpr char kNetworkConnectionKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";

// A registry string of at most 259 characters; empty when missing or not a string.
std::string ReadRegistryText(const CMyRegKey& key, const char* valueName) {
    char buffer[kRegistryTextBytes + 1] = {};
    DWORD size = kRegistryTextBytes;
    if (key.QueryStringBuffer(valueName, buffer, size) != ERROR_SUCCESS)
        return {};
    return std::string(buffer, strnlen(buffer, size));
}

// The adapter's class entry has NetCfgInstanceId == name and the physical bit set.
bool NetworkClassSaysPhysical(const std::string& adapterName) {
    CMyRegKey classKey;
    if (classKey.Open(HKEY_LOCAL_MACHINE, kNetworkClassKey, false) != ERROR_SUCCESS)
        return false;
    DWORD count = 0;
    if (classKey.QuerySubKeyCount(count) != ERROR_SUCCESS)
        return false;
    for (DWORD index = 0; index < count; ++index) {
        std::string subKeyName;
        if (classKey.EnumSubKey(index, subKeyName) != ERROR_SUCCESS)
            continue;
        CMyRegKey entry;
        if (entry.Open(HKEY_LOCAL_MACHINE, StrFormat("%s\\%s", kNetworkClassKey, subKeyName.c_str()),
                       false) != ERROR_SUCCESS) {
            continue;
        }
        if (ReadRegistryText(entry, "NetCfgInstanceId") != adapterName)
            continue;
        uint32_t characteristics = 0;
        if (entry.QueryDword("Characteristics", characteristics) == ERROR_SUCCESS &&
            (characteristics & kPhysicalCharacteristic)) {
            return true;
        }
    }
    return false;
}

// The adapter's connection entry names a PnP instance starting with ";PCI".
bool ConnectionSaysPhysical(const std::string& adapterName) {
    CMyRegKey connection;
    if (connection.Open(HKEY_LOCAL_MACHINE,
                        StrFormat("%s%s\\Connection", kNetworkConnectionKey, adapterName.c_str()),
                        false) != ERROR_SUCCESS) {
        return false;
    }
    return ReadRegistryText(connection, "PnpInstanceID").compare(0, 4, ";PCI") == 0;
}

}  // namespace

bool ReadNetworkAdapters(std::vector<NetworkAdapter>& adapters) {
    adapters.clear();
    ULONG size = kFirstAdapterBufferBytes;
    std::vector<uint8_t> buffer(size);
    DWORD result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(size, 0);
        result = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return false;
    for (auto* info = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); info; info = info->Next) {
        NetworkAdapter adapter;
        adapter.name.assign(info->AdapterName, strnlen(info->AdapterName, sizeof(info->AdapterName)));
        std::memcpy(adapter.address.data(), info->Address, adapter.address.size());
        adapters.push_back(adapter);
    }
    return true;
}

bool IsPhysicalAdapter(const std::string& adapterName) {
    return ConnectionSaysPhysical(adapterName) || NetworkClassSaysPhysical(adapterName);
}

bool CreateRunGuid(RunGuid& guid) {
    GUID created{};
    if (FAILED(CoCreateGuid(&created)))
        return false;
    guid.data1 = created.Data1;
    guid.data2 = created.Data2;
    guid.data3 = created.Data3;
    std::memcpy(guid.data4.data(), created.Data4, guid.data4.size());
    return true;
}

}  // namespace lm
