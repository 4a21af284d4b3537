// Machine identity under Wine: the real adapter list, and the two registry
// tests for physical adapters with keys this test creates (a fresh prefix has
// none) and deletes again.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

#include "statistics/MachineId.h"
#include "statistics/MachineIdDerivation.h"

namespace lm {
namespace {

// Registry key names ignore case, so the lower-case "b" in this GUID reaches the same key as an
// upper-case one would.
constexpr char kClassKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
constexpr char kNetworkKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

// Creates HKLM\path (and its parents); optional string and DWORD values.
void CreateKey(const std::string& path, const char* stringName = nullptr, const char* text = nullptr,
               const char* dwordName = nullptr, DWORD number = 0) {
    HKEY key = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it, and needs a function
    // returning void.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << path;
    // The size of a REG_SZ value includes the closing zero, hence the + 1.
    if (stringName) {
        RegSetValueExA(key, stringName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(strlen(text) + 1));
    }
    if (dwordName)
        RegSetValueExA(key, dwordName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    RegCloseKey(key);
}

// RegDeleteKeyA refuses a key that still has subkeys, such as an adapter key with its
// "Connection", so the tree below it goes first. Results are ignored: a key that is already gone
// needs no more work.
void DeleteTree(const std::string& path) {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str());
}

// The helpers note each key they create in created_, and TearDown deletes them even after a failed
// assertion, so one test's adapters do not show up in the next.
class PhysicalAdapterTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& path : created_)
            DeleteTree(path);
    }
    // A class entry "<kClassKey>\<entry>" for an adapter.
    void ClassEntry(const std::string& entry, const std::string& instanceId, DWORD characteristics) {
        // Noted before the key is created, so a creation that stops halfway is cleaned up too.
        created_.push_back(std::string(kClassKey) + "\\" + entry);
        CreateKey(created_.back(), "NetCfgInstanceId", instanceId.c_str(), "Characteristics",
                  characteristics);
    }
    void ConnectionEntry(const std::string& adapter, const char* pnpInstanceId) {
        // The adapter's key is noted rather than its "Connection" subkey, so that deleting it
        // removes both levels.
        created_.push_back(std::string(kNetworkKey) + "\\" + adapter);
        CreateKey(created_.back() + "\\Connection", "PnpInstanceID", pnpInstanceId);
    }
    // The process id keeps the names of test runs going on at the same time apart: in process
    // 1234, "91" becomes "911234".
    std::string Unique(const char* stem) const {
        return std::string(stem) + std::to_string(GetCurrentProcessId());
    }

    std::vector<std::string> created_;
};

TEST_F(PhysicalAdapterTest, NetworkClassCharacteristics) {
    const std::string physical = "{A0000000-0000-0000-0000-" + Unique("P") + "}";
    const std::string virtualOne = "{B0000000-0000-0000-0000-" + Unique("V") + "}";
    // Differs from the instance id registered below as entry 93 only in its first letter, "c"
    // against "C".
    const std::string caseDiffers = "{c0000000-0000-0000-0000-" + Unique("C") + "}";
    // Asked before any entry exists, so the later true answer must come from the entry made here.
    EXPECT_FALSE(IsPhysicalAdapter(physical));
    ClassEntry(Unique("91"), virtualOne, 0x1);  // software adapter
    // 0x84 is 0x80 + 0x4, so the physical bit is set among others; the 0x1 of the entry before
    // lacks it.
    ClassEntry(Unique("92"), physical, 0x84);   // physical bit 0x4 set
    ClassEntry(Unique("93"), "{C0000000-0000-0000-0000-" + Unique("C") + "}", 0x84);
    EXPECT_TRUE(IsPhysicalAdapter(physical));
    EXPECT_FALSE(IsPhysicalAdapter(virtualOne));
    EXPECT_FALSE(IsPhysicalAdapter(caseDiffers));  // the instance id is compared case-sensitively
    EXPECT_FALSE(IsPhysicalAdapter("{unknown}"));
}

TEST_F(PhysicalAdapterTest, ConnectionPnpInstance) {
    struct Case {
        const char* pnp;
        bool physical;
    };
    const Case cases[] = {
        {";PCI\\VEN_8086&DEV_15B8", true},
        {"PCI\\VEN_8086&DEV_15B8", false},  // only the text starting with ";PCI" counts
        {";pci\\ven_8086", false},
        {"ROOT\\NET\\0000", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets an adapter name of its own through n, so an entry left by an earlier case
        // cannot answer for a later one. None of them has a class entry, which leaves the
        // connection entry to decide.
        const std::string adapter = "{D0000000-0000-0000-000" + std::to_string(n++) + "-" + Unique("N") + "}";
        ConnectionEntry(adapter, c.pnp);
        EXPECT_EQ(IsPhysicalAdapter(adapter), c.physical) << c.pnp;
    }
}

TEST(MachineIdWinTest, AdapterListAndIdentifier) {
    std::vector<NetworkAdapter> adapters;
    // ASSERT rather than EXPECT, because front() below needs a list that is not empty.
    ASSERT_TRUE(ReadNetworkAdapters(adapters)) << "Wine lists the host's interfaces; this host has none";
    ASSERT_FALSE(adapters.empty());
    for (const NetworkAdapter& adapter : adapters)
        EXPECT_FALSE(adapter.name.empty());

    const std::string id = GetMachineId();
    // One address and at most two more, as the fallback list takes no more than three.
    const std::regex shape("[0-9a-f]{2}(-[0-9a-f]{2}){5}(:[0-9a-f]{2}(-[0-9a-f]{2}){5}){0,2}");
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    EXPECT_EQ(GetMachineId(), id);
    // Wine's adapters are not registered as physical: the identifier is the fallback list.
    EXPECT_NE(id.find(FormatMacAddress(adapters.front().address)), std::string::npos) << id;
}

TEST(MachineIdWinTest, RunIdFromCom) {
    const std::string first = NewRunId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{32}"))) << first;
    // A run identifier is made anew on each call, while the machine identifier above has to stay
    // the same.
    EXPECT_NE(NewRunId(), first);
}

}  // namespace
}  // namespace lm
