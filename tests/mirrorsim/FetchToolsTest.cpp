// lumetra-manifest's rules and output (read back through the engine's own
// XMLParse), the independent verification and lumetra-fetch's mirror table.
#include <gtest/gtest.h>

#include "FetchReport.h"
#include "ManifestWriter.h"
#include "Verify.h"
#include "download/Md5.h"
#include "download/XMLParse.h"
#include "support/TestSupport.h"

namespace lm::tools {
namespace {

// A linear congruential generator with a fixed seed, so a given size yields the same bytes on each
// run and the digests can be recomputed. The unsigned multiply wraps modulo 2^32 by design. The
// byte comes from bits 23 to 30 because the low bits of such a generator repeat after very short
// periods.
std::string Payload(size_t size) {
    std::string data(size, '\0');
    uint32_t x = 12345;
    for (char& c : data) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 23);
    }
    return data;
}

// Trailing slashes are dropped, then "/download/" and the name are added, except for the part the
// argument already ends with: neither "/download" nor the full path is doubled. Any other path,
// such as "/mirror", is kept as a prefix. An empty result means the argument was refused, here for
// a scheme that is not http or https, or for none at all.
TEST(ManifestTool, TurnsArgumentsIntoMirrorUrls) {
    const std::string name = "lumetra/LumetraPC_full.exe";
    const std::pair<const char*, std::string> cases[] = {
        {"http://127.0.0.11", "http://127.0.0.11/download/lumetra/LumetraPC_full.exe"},
        {"http://127.0.0.11//", "http://127.0.0.11/download/lumetra/LumetraPC_full.exe"},
        {"https://dl.example/download", "https://dl.example/download/lumetra/LumetraPC_full.exe"},
        {"http://127.0.0.250:8080/download/lumetra/LumetraPC_full.exe",
         "http://127.0.0.250:8080/download/lumetra/LumetraPC_full.exe"},
        {"http://h/mirror/", "http://h/mirror/download/lumetra/LumetraPC_full.exe"},
        {"ftp://h", ""},
        {"127.0.0.11", ""},
    };
    for (const auto& [argument, url] : cases) {
        EXPECT_EQ(MirrorUrl(argument, name), url) << argument;
    }
}

TEST(ManifestTool, WritesAManifestTheEngineReads) {
    test::ScratchDir dir;
    // Two full segments of 1 MiB and a tail of 1000 bytes, so the last digest must cover a short
    // segment.
    const std::string data = Payload(2 * 1048576 + 1000);
    test::WriteFileText(dir.Path() / "p.bin", data);
    PayloadDigests digests;
    std::string error;
    ASSERT_TRUE(DigestPayload(dir.File("p.bin"), digests, error)) << error;
    std::string xml;
    ASSERT_TRUE(
        BuildManifest(digests, "a&b/setup.exe", {"http://127.0.0.11", "http://127.0.0.250:81"}, xml, error))
        << error;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<download ", 0), 0u);

    std::shared_ptr<IXMLParse> parse;
    ASSERT_EQ(CreateXMLParse(&parse), S_OK);
    ASSERT_TRUE(parse->ParseText(xml.c_str(), xml.size()));
    int32_t size = 0, version = 0, urls = 0, hashes = 0;
    ASSERT_TRUE(parse->ReadInt("download.size", &size));
    ASSERT_TRUE(parse->ReadInt("download.version", &version));
    ASSERT_TRUE(parse->ReadInt("download.url.size", &urls));
    ASSERT_TRUE(parse->ReadInt("download.hash.size", &hashes));
    EXPECT_EQ(size, static_cast<int32_t>(data.size()));
    EXPECT_EQ(version, 1);
    EXPECT_EQ(urls, 2);
    EXPECT_EQ(hashes, 4);  // whole file + 3 segments
    std::string text;
    ASSERT_TRUE(parse->ReadString("download.name", &text));
    EXPECT_EQ(text, "a&b/setup.exe");
    ASSERT_TRUE(parse->ReadString("download.url.item_1.value", &text));
    // The ampersand must return as one plain character in both the name and the URL built from it,
    // so the writer's escaping and the parser's unescaping have to agree.
    EXPECT_EQ(text, "http://127.0.0.250:81/download/a&b/setup.exe");
    ASSERT_TRUE(parse->ReadString("download.hash.item_0.value", &text));
    EXPECT_EQ(text, Md5HexOfBuffer(data.data(), data.size()));
    // Item 0 is the whole file, so segment k sits at item k + 1: item 3 is segment 2, the 1000
    // bytes from offset 2097152.
    ASSERT_TRUE(parse->ReadString("download.hash.item_3.value", &text));
    EXPECT_EQ(text, Md5HexOfBuffer(data.data() + 2 * 1048576, 1000));
}

TEST(ManifestTool, RefusesWhatTheEngineCouldNotUse) {
    PayloadDigests digests;
    digests.size = 10;
    // 9 characters of prefix and 1040 of filler make 1049, before the download path and the name
    // are added.
    const std::string tooLong = "http://h/" + std::string(1040, 'x');
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {"no URL", "a.exe", {}},
        {"eleven URLs", "a.exe", std::vector<std::string>(11, "http://h")},
        {"not http", "a.exe", {"file:///tmp"}},
        {"URL too long", "a.exe", {tooLong}},
        {"absolute name", "/a.exe", {"http://h"}},
        {"name with space", "a b.exe", {"http://h"}},
        {"name climbing up", "../a.exe", {"http://h"}},
    };
    // Each refusal must come with a reason; its wording is left open, so messages can change
    // without touching this test.
    for (const Case& c : cases) {
        std::string xml, error;
        EXPECT_FALSE(BuildManifest(digests, c.name, c.urls, xml, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(DigestPayload(L"/nonexistent/lumetra/payload.bin", digests, error));
}

TEST(FetchTool, VerifiesByWholeDigestOrEverySegment) {
    test::ScratchDir dir;
    const std::string data = Payload(1048576 + 5);
    test::WriteFileText(dir.Path() / "p.bin", data);
    PayloadDigests digests;
    std::string error, xml;
    ASSERT_TRUE(DigestPayload(dir.File("p.bin"), digests, error));
    ASSERT_TRUE(BuildManifest(digests, "p.bin", {"http://h"}, xml, error));

    std::string reason;
    EXPECT_TRUE(VerifyAgainstManifest(xml, dir.File("p.bin"), reason)) << reason;

    // The first occurrence of the whole-file digest is overwritten with 32 zeros, which keeps the
    // XML well formed. The segment digests still match the file, and that alone must be enough to
    // accept it.
    std::string wrongWhole = xml;
    wrongWhole.replace(wrongWhole.find(digests.whole), 32, std::string(32, '0'));
    EXPECT_TRUE(VerifyAgainstManifest(wrongWhole, dir.File("p.bin"), reason)) << reason;

    std::string bad = data;
    // Flips one bit in the third byte of segment 1, the five-byte tail. Segment 0 stays intact, so
    // the reason has to name segment 1, and the whole digest can't rescue the file either.
    bad[1048576 + 2] ^= 1;
    test::WriteFileText(dir.Path() / "p.bin", bad);
    EXPECT_FALSE(VerifyAgainstManifest(xml, dir.File("p.bin"), reason));
    EXPECT_NE(reason.find("segment 1"), std::string::npos) << reason;
    EXPECT_FALSE(VerifyAgainstManifest(xml, dir.File("missing.bin"), reason));
}

TEST(FetchTool, MirrorTableJoinsTheEngineFacts) {
    // Ten slots of which three are filled: the empty ones must not become rows, and the rows keep
    // the order of the slots.
    std::vector<UrlCfg> all(10);
    all[0].url = "http://127.0.0.11/download/x";
    all[0].host = "127.0.0.11";
    all[0].valid = all[0].pingOk = all[0].notFull = true;
    all[0].pingMs = 3;
    all[1].url = "http://127.0.0.12/download/x";
    all[1].host = "127.0.0.12";
    all[2].url = "http://127.0.0.250:81/download/x";
    all[2].host = "127.0.0.250";
    all[2].valid = true;
    std::vector<UrlCfg> used = {all[0], all[2]};
    std::vector<DomainDownloadSize> kb = {{"127.0.0.11", 1500}, {"127.0.0.250", 20}};
    std::vector<CdnSwitchRecord> switches = {{"127.0.0.11", 1}, {"127.0.0.11", 2}, {"", 0}};

    auto rows = CollectMirrorRows(all, used, kb, switches);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].used);
    EXPECT_EQ(rows[0].kilobytes, 1500u);
    EXPECT_EQ(rows[0].cdnSwitches, 2);
    EXPECT_FALSE(rows[1].used);
    EXPECT_EQ(rows[1].kilobytes, 0u);
    EXPECT_TRUE(rows[2].used);
    EXPECT_EQ(rows[2].kilobytes, 20u);
    std::string table = FormatMirrorTable(rows);
    EXPECT_NE(table.find("CDN switches"), std::string::npos);
    EXPECT_NE(table.find("3 ms"), std::string::npos);

    // At speed zero there is no time left to compute, so the ETA shows dashes. The next case has
    // 500000 bytes left at 100000 per second, hence 0:05. A megabyte is 1000000 bytes here, and
    // the percentage is padded so the columns stay in place.
    EXPECT_EQ(FormatProgress(0, 1000000, 0), "  0.0%  0.00 of 1.00 MB  0.00 MB/s  ETA --:--");
    EXPECT_EQ(FormatProgress(500000, 1000000, 100000), " 50.0%  0.50 of 1.00 MB  0.10 MB/s  ETA 0:05");
}

}  // namespace
}  // namespace lm::tools
