// The machine identifier's derivation with plain adapter lists, its cache, and
// the run identifier's format.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "statistics/MachineId.h"
#include "statistics/MachineIdDerivation.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

// "phys..." adapters are physical; the address is written as text for readability.
NetworkAdapter Adapter(const std::string& name, const std::string& address) {
    NetworkAdapter adapter;
    adapter.name = name;
    // "%x" stores a whole unsigned int, so the octets are read into b first and then narrowed to
    // bytes: "3c" becomes 0x3C. An octet missing from the text stays 0.
    unsigned b[6] = {};
    std::sscanf(address.c_str(), "%x-%x-%x-%x-%x-%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    for (size_t i = 0; i < 6; ++i)
        adapter.address[i] = static_cast<uint8_t>(b[i]);
    return adapter;
}

bool NameSaysPhysical(const std::string& name) {
    // Searching backwards from position 0 can match only at the start of the name: "phys-lan"
    // counts, "my-phys" does not.
    return name.rfind("phys", 0) == 0;
}

// A reader that answers the given reads in turn (a failed read for std::nullopt).
AdapterReader Reads(std::vector<std::optional<std::vector<NetworkAdapter>>> answers, int* calls = nullptr) {
    // The answers and the position are shared between copies of the reader, so a copy goes on
    // where another stopped instead of starting over. It also lets the lambda advance the position
    // without being mutable.
    auto queue = std::make_shared<decltype(answers)>(std::move(answers));
    auto index = std::make_shared<size_t>(0);
    return [queue, index, calls](std::vector<NetworkAdapter>& adapters) {
        // Counted before anything can fail, so failed reads and reads past the last answer show up
        // in the count too.
        if (calls)
            ++*calls;
        // Once the answers are used up, further reads fail.
        if (*index >= queue->size())
            return false;
        const auto& answer = (*queue)[(*index)++];
        if (!answer)
            return false;
        adapters = *answer;
        return true;
    };
}

// Physical adapters come first: all their addresses are taken and the other adapters are ignored.
// Without one, the fallback takes addresses in list order, at most three, and stops after the
// first that looks virtual. The chosen addresses are then sorted and joined with ":".
TEST(MachineIdTest, DerivationFromOneAdapterList) {
    struct Case {
        const char* what;
        std::vector<NetworkAdapter> adapters;
        const char* id;
    };
    // Choosing comes before sorting. With d, c, b, a ending in 04, 03, 02, 01, the fallback takes
    // the first three and sorts them to 02, 03, 04; the smallest address, 01, is lost because it
    // stands fourth. Likewise the VMware address taken second ends up first in the result, since
    // 00 sorts before 0a. In the substring case "00-50-56" is found inside "aa-00-50-56-bb-cc",
    // which ends the list after one address.
    const Case cases[] = {
        {"physical adapter beside a VMware adapter",
         {Adapter("vmnet", "00-50-56-c0-00-08"), Adapter("phys-lan", "3c-97-0e-11-22-33")},
         "3c-97-0e-11-22-33"},
        {"two physical adapters are sorted in byte order, whatever the list order",
         {Adapter("phys-wlan", "9c-b6-d0-11-22-33"), Adapter("phys-lan", "00-1a-2b-3c-4d-5e")},
         "00-1a-2b-3c-4d-5e:9c-b6-d0-11-22-33"},
        {"a physical adapter after the third one still counts",
         {Adapter("a", "02-00-00-00-00-01"), Adapter("b", "02-00-00-00-00-02"),
          Adapter("c", "02-00-00-00-00-03"), Adapter("phys-late", "f0-de-f1-00-00-04")},
         "f0-de-f1-00-00-04"},
        {"no physical adapter: the first three addresses",
         {Adapter("d", "0a-00-00-00-00-04"), Adapter("c", "0a-00-00-00-00-03"),
          Adapter("b", "0a-00-00-00-00-02"), Adapter("a", "0a-00-00-00-00-01")},
         "0a-00-00-00-00-02:0a-00-00-00-00-03:0a-00-00-00-00-04"},
        {"a virtual first address stops the fallback list",
         {Adapter("vbox", "08-00-27-aa-bb-cc"), Adapter("b", "0a-00-00-00-00-02"),
          Adapter("c", "0a-00-00-00-00-03")},
         "08-00-27-aa-bb-cc"},
        {"a virtual second address is taken, the third is not",
         {Adapter("a", "0a-00-00-00-00-01"), Adapter("vmware", "00-50-56-00-00-01"),
          Adapter("c", "0a-00-00-00-00-03")},
         "00-50-56-00-00-01:0a-00-00-00-00-01"},
        {"upper-case prefixes never match the lower-case text",
         {Adapter("vmware", "00-0c-29-00-00-01"), Adapter("xen", "00-16-3e-00-00-02"),
          Adapter("c", "0a-00-00-00-00-03")},
         "00-0c-29-00-00-01:00-16-3e-00-00-02:0a-00-00-00-00-03"},
        {"the prefix test is a substring test",
         {Adapter("a", "aa-00-50-56-bb-cc"), Adapter("b", "0a-00-00-00-00-02")},
         "aa-00-50-56-bb-cc"},
        {"the same address twice stays twice",
         {Adapter("phys-1", "0a-00-00-00-00-01"), Adapter("phys-2", "0a-00-00-00-00-01")},
         "0a-00-00-00-00-01:0a-00-00-00-00-01"},
    };
    for (const Case& c : cases) {
        // Each case supplies a single answer, so a second read would fail: a list that is not
        // empty has to be enough by itself.
        EXPECT_EQ(DeriveMachineId(Reads({c.adapters}), NameSaysPhysical), c.id) << c.what;
    }
}

TEST(MachineIdTest, EmptyListTakesTheFirstThreeOfAFreshRead) {
    // The fresh read applies no prefix test.
    int calls = 0;
    // In an ordinary fallback the first address, 08-00-27, would end the list. Here the first
    // three are all taken and then sorted, which moves the one ending in 03 to the front. The
    // fourth is dropped although it would sort before two of those taken.
    std::vector<NetworkAdapter> fresh = {Adapter("vbox", "08-00-27-00-00-01"),
                                         Adapter("b", "0a-00-00-00-00-02"), Adapter("c", "00-00-00-00-00-03"),
                                         Adapter("d", "00-00-00-00-00-04")};
    EXPECT_EQ(DeriveMachineId(Reads({std::vector<NetworkAdapter>{}, fresh}, &calls), NameSaysPhysical),
              "00-00-00-00-00-03:08-00-27-00-00-01:0a-00-00-00-00-02");
    EXPECT_EQ(calls, 2);

    // If the second read is empty as well, the result is an empty identifier and not a third
    // attempt.
    EXPECT_EQ(DeriveMachineId(Reads({std::vector<NetworkAdapter>{}, std::vector<NetworkAdapter>{}}),
                              NameSaysPhysical),
              "");
}

TEST(MachineIdTest, FailedReadGivesAnEmptyIdentifier) {
    int calls = 0;
    // A failed read differs from an empty list: the derivation gives up at once, so the usable
    // list waiting as the second answer is not asked for.
    EXPECT_EQ(
        DeriveMachineId(
            Reads({std::nullopt, std::vector<NetworkAdapter>{Adapter("a", "0a-00-00-00-00-01")}}, &calls),
            NameSaysPhysical),
        "");
    EXPECT_EQ(calls, 1);
}

TEST(MachineIdTest, CacheRecomputesOnlyAnEmptyResult) {
    int calls = 0;
    // The first answer is a failure and the second a list. The first Get() yields an empty text
    // that is not kept, the second reads again, and the third is served from the cache, which
    // makes two reads for three calls.
    MachineIdCache cache(
        Reads({std::nullopt, std::vector<NetworkAdapter>{Adapter("phys", "0a-00-00-00-00-01")}}, &calls),
        NameSaysPhysical);
    EXPECT_EQ(cache.Get(), "");  // the adapter list could not be read
    EXPECT_EQ(cache.Get(), "0a-00-00-00-00-01");
    EXPECT_EQ(cache.Get(), "0a-00-00-00-00-01");
    EXPECT_EQ(calls, 2);
}

TEST(MachineIdTest, ConcurrentFirstCallsComputeOnce) {
    // Atomic because the reader runs on whichever thread computes; if the cache let two in at
    // once, the count would still be exact and the test would fail cleanly.
    std::atomic<int> reads{0};
    MachineIdCache cache(
        [&reads](std::vector<NetworkAdapter>& adapters) {
            ++reads;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // keep the others waiting
            adapters = {Adapter("phys", "0a-00-00-00-00-01")};
            return true;
        },
        NameSaysPhysical);
    // Sized before the threads start, so each thread writes an element of its own and the vector
    // does not move under them.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&cache, &results, i] { results[i] = cache.Get(); });
    }
    for (std::thread& thread : threads)
        thread.join();
    // One read for eight calls: the callers that arrive during the sleep wait for the first result
    // instead of computing their own.
    EXPECT_EQ(reads.load(), 1);
    for (const std::string& result : results)
        EXPECT_EQ(result, "0a-00-00-00-00-01");
}

TEST(MachineIdTest, RunIdFormat) {
    // The fields are chosen to need leading zeros: 0x00EF has to give "00EF" and 0x0C "0C". With 8
    // digits for data1, 4 each for data2 and data3 and 2 for each of the 8 bytes, the length is 8
    // + 4 + 4 + 16 = 32.
    RunGuid guid;
    guid.data1 = 0x0123ABCDu;
    guid.data2 = 0x00EF;
    guid.data3 = 0x4567;
    guid.data4 = {0x89, 0xAB, 0x00, 0x01, 0x02, 0x0C, 0xDE, 0xF0};
    EXPECT_EQ(FormatRunId(guid), "0123ABCD00EF456789AB0001020CDEF0");
    EXPECT_EQ(FormatRunId(RunGuid{}), std::string(32, '0'));

    // regex_match has to cover the whole text, so braces, hyphens or lower-case digits would fail.
    const std::regex shape("[0-9A-F]{32}");
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        std::string id = NewRunId();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so a size of 4 means that the four identifiers all differ.
    EXPECT_EQ(seen.size(), 4u);
}

#ifndef _WIN32
// The native reader over a scratch folder laid out as /sys/class/net: the
// system's order by interface index, no loopback, no unreadable address, and
// physical only with a "device" entry. A list with nothing left is a failed read.
TEST(MachineIdTest, NativeAdapterListFromTheInterfaceFolders) {
    struct Interface {
        const char* name;
        const char* type;
        const char* address;
        const char* index;
        bool device;
    };
    // Builds the interface folders and returns the root with a closing slash, the form in which
    // the functions under test are given it. The values end in a line break, as they do in /sys,
    // so the reader has to cope with it.
    const auto lay = [](const test::ScratchDir& root, std::initializer_list<Interface> interfaces) {
        for (const Interface& i : interfaces) {
            const std::filesystem::path folder = root.Path() / i.name;
            std::filesystem::create_directories(folder);
            test::WriteFileText(folder / "type", std::string(i.type) + "\n");
            test::WriteFileText(folder / "address", std::string(i.address) + "\n");
            test::WriteFileText(folder / "ifindex", std::string(i.index) + "\n");
            if (i.device)
                std::filesystem::create_directories(folder / "device");
        }
        return root.Path().string() + "/";
    };

    test::ScratchDir machine;
    // wlan0 is laid down first but has index 3. Once lo (1) and tun0 (4) fall out, the indexes 2,
    // 3 and 5 remain, which gives eth0, wlan0, veth9. The colons of the address files become
    // hyphens in the formatted text.
    const std::string root = lay(machine, {
                                              {"wlan0", "1", "9c:b6:d0:11:22:33", "3", true},
                                              {"lo", "772", "00:00:00:00:00:00", "1", false},
                                              {"eth0", "1", "00:1a:2b:3c:4d:5e", "2", true},
                                              {"veth9", "1", "0a:00:00:00:00:09", "5", false},
                                              {"tun0", "65534", "not-an-address", "4", false},
                                          });
    std::vector<NetworkAdapter> adapters;
    ASSERT_TRUE(ReadNetworkAdaptersIn(root, adapters));
    std::vector<std::string> seen;
    for (const NetworkAdapter& adapter : adapters)
        seen.push_back(adapter.name + "=" + FormatMacAddress(adapter.address));
    EXPECT_EQ(seen, (std::vector<std::string>{"eth0=00-1a-2b-3c-4d-5e", "wlan0=9c-b6-d0-11-22-33",
                                              "veth9=0a-00-00-00-00-09"}));
    EXPECT_TRUE(IsPhysicalAdapterIn(root, "eth0"));
    EXPECT_FALSE(IsPhysicalAdapterIn(root, "veth9"));
    // This name leads out of the scratch folder, and it does not count as physical although its
    // last part names a physical adapter.
    EXPECT_FALSE(IsPhysicalAdapterIn(root, "../eth0"));
    // The two lambdas bind the root, so the derivation runs on the native functions in the same
    // way as on the prepared lists above.
    const auto read = [root](std::vector<NetworkAdapter>& list) { return ReadNetworkAdaptersIn(root, list); };
    const auto physical = [root](const std::string& name) { return IsPhysicalAdapterIn(root, name); };
    // veth9 has no "device" entry and is left out because physical adapters exist; the other two
    // are sorted by address.
    EXPECT_EQ(DeriveMachineId(read, physical), "00-1a-2b-3c-4d-5e:9c-b6-d0-11-22-33");

    // A machine with the loopback interface only, and one whose folder cannot be read.
    test::ScratchDir loopbackOnly;
    const std::string lonely = lay(loopbackOnly, {{"lo", "772", "00:00:00:00:00:00", "1", false}});
    EXPECT_FALSE(ReadNetworkAdaptersIn(lonely, adapters));
    // The list still held the three adapters of the earlier read, so this shows that a failed read
    // empties it.
    EXPECT_TRUE(adapters.empty());
    EXPECT_EQ(DeriveMachineId(
                  [lonely](std::vector<NetworkAdapter>& list) { return ReadNetworkAdaptersIn(lonely, list); },
                  physical),
              "");
    EXPECT_FALSE(ReadNetworkAdaptersIn(machine.Path().string() + "/missing/", adapters));
}
#endif

TEST(MachineIdTest, RunningSystemIdentifierIsWellFormedAndStable) {
    const std::string id = GetMachineId();
    // Some build machines have no network adapter at all; then the identifier is empty.
    if (!id.empty()) {
        // Any number of further addresses may follow the first, since physical adapters are not
        // limited to three.
        const std::regex shape("[0-9a-f]{2}(-[0-9a-f]{2}){5}(:[0-9a-f]{2}(-[0-9a-f]{2}){5})*");
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
    }
    EXPECT_EQ(GetMachineId(), id);
}

}  // namespace
}  // namespace lm
