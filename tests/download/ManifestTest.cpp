/*
 * Builds small manifests as XML text, parses them and checks the DownloadError and the
 * DownloadConfig that ReadManifest gives for them. The string helpers make the text, Read runs it
 * through a fresh parser into the caller's record, and the good constants let a test spoil one
 * part while the rest stays valid. Two tests also call ReadManifest directly, for a null parser
 * and for a wide save path, which Read cannot pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "download/Manifest.h"
#include "download/XMLParse.h"

namespace lm {
namespace {

// Item i gets host number i + 1, so UrlItems(2) puts item_0 on host 1 and item_1 on host 2.
std::string UrlItems(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += "<item_" + std::to_string(i) + " value=\"http://10.0.0." + std::to_string(i + 1) +
                 "/download/lumetra/x.exe\"/>";
    }
    return items;
}

std::string Manifest(const std::string& downloadAttrs, const std::string& url, const std::string& hash) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<download " + downloadAttrs + ">" + url + hash +
           "</download>";
}

const std::string kGoodUrl = "<url size=\"2\">" + UrlItems(2) + "</url>";
// item_0 is the digest of the whole file and the other two are segment digests. Four letters will
// do, as ReadManifest accepts them without asking for 32 digits.
const std::string kGoodHash =
    "<hash size=\"3\"><item_0 value=\"AAAA\"/><item_1 value=\"BBBB\"/><item_2 value=\"CCCC\"/></hash>";
const std::string kGoodAttrs = "size=\"1048577\" name=\"lumetra/x.exe\" version=\"1\"";

// The parser lives only for this call, so what a test checks in config afterwards must not depend
// on it.
DownloadError Read(const std::string& text, DownloadConfig* config,
                   const std::string& savePath = "/tmp/x.exe") {
    std::shared_ptr<IXMLParse> xml;
    EXPECT_EQ(CreateXMLParse(&xml), S_OK);
    EXPECT_TRUE(xml->ParseText(text.c_str(), text.size())) << text;
    return ReadManifest(xml.get(), savePath, config);
}

TEST(ManifestTest, ResultCodeTable) {
    // Each failing row spoils one thing, so its code points to one check. Versions 0 and 1 pass,
    // while 2 asks for an update instead of reporting a bad version. A number that cannot be used
    // gets the same code as a missing one: 3000000000 is above 2147483647, and -5 is below zero.
    const struct {
        const char* what;
        // A url size of 3 with two items fails because item_2 is not there. The sentinel row shows
        // that this text as a value counts as a failed read, and the long row's URL has 18 + 1030
        // = 1048 characters.
        std::string text;
        DownloadError expected;
    } cases[] = {
        {"good", Manifest(kGoodAttrs, kGoodUrl, kGoodHash), DownloadError::NoError},
        {"version 0", Manifest("size=\"5\" version=\"0\"", kGoodUrl, kGoodHash), DownloadError::NoError},
        {"version 2", Manifest("size=\"5\" version=\"2\"", kGoodUrl, kGoodHash),
         DownloadError::NeedUpdateDownload},
        {"no version", Manifest("size=\"5\"", kGoodUrl, kGoodHash), DownloadError::ConfigLoadVersionError},
        {"version text", Manifest("size=\"5\" version=\"one\"", kGoodUrl, kGoodHash),
         DownloadError::ConfigLoadVersionError},
        {"no size", Manifest("version=\"1\"", kGoodUrl, kGoodHash), DownloadError::ConfigLoadFileSizeError},
        {"size text", Manifest("size=\"big\" version=\"1\"", kGoodUrl, kGoodHash),
         DownloadError::ConfigLoadFileSizeError},
        {"size above 2 GiB", Manifest("size=\"3000000000\" version=\"1\"", kGoodUrl, kGoodHash),
         DownloadError::ConfigLoadFileSizeError},
        {"size negative", Manifest("size=\"-5\" version=\"1\"", kGoodUrl, kGoodHash),
         DownloadError::ConfigLoadFileSizeError},
        {"no url size", Manifest(kGoodAttrs, "<url>" + UrlItems(2) + "</url>", kGoodHash),
         DownloadError::ConfigLoadUrlSizeError},
        {"url missing", Manifest(kGoodAttrs, "<url size=\"3\">" + UrlItems(2) + "</url>", kGoodHash),
         DownloadError::ConfigLoadUrlError},
        {"url is the sentinel",
         Manifest(kGoodAttrs, "<url size=\"1\"><item_0 value=\"{__see_it_is_read_string_failed_}\"/></url>",
                  kGoodHash),
         DownloadError::ConfigLoadUrlError},
        {"url too long",
         Manifest(
             kGoodAttrs,
             "<url size=\"1\"><item_0 value=\"http://h/download/" + std::string(1030, 'a') + "\"/></url>",
             kGoodHash),
         DownloadError::ConfigLoadUrlError},
        {"no hash size", Manifest(kGoodAttrs, kGoodUrl, "<hash><item_0 value=\"A\"/></hash>"),
         DownloadError::ConfigLoadHashSizeError},
        {"hash missing", Manifest(kGoodAttrs, kGoodUrl, "<hash size=\"2\"><item_0 value=\"A\"/></hash>"),
         DownloadError::ConfigLoadHashError},
    };
    for (const auto& c : cases) {
        DownloadConfig config;
        EXPECT_EQ(Read(c.text, &config), c.expected) << c.what;
    }
}

TEST(ManifestTest, FillsTheRecord) {
    DownloadConfig config;
    ASSERT_EQ(Read(Manifest(kGoodAttrs, kGoodUrl, kGoodHash), &config, "/tmp/save.exe"),
              DownloadError::NoError);
    EXPECT_EQ(config.savePath, "/tmp/save.exe");
    EXPECT_EQ(config.size, 1048577u);
    EXPECT_EQ(config.threadsPerUrl, 2);
    EXPECT_EQ(config.urls[1].url, "http://10.0.0.2/download/lumetra/x.exe");
    EXPECT_TRUE(config.urls[1].valid);
    // The manifest lists two URLs, so slot 2 is the first one left over: it must stay invalid and
    // empty.
    EXPECT_FALSE(config.urls[2].valid);
    EXPECT_TRUE(config.urls[2].url.empty());
    EXPECT_EQ(config.wholeHash, "AAAA");
    EXPECT_EQ(config.segmentHashes, (std::vector<std::string>{"BBBB", "CCCC"}));
}

// Digests are kept in the upper-case form the engine computes, whatever case
// the manifest writes them in.
TEST(ManifestTest, DigestsOfAnyCaseAreKeptUpperCase) {
    const struct {
        const char* written;
        const char* kept;
    } cases[] = {
        {"0A1B2C3D4E5F60718293A4B5C6D7E8F9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
        {"0a1b2c3d4e5f60718293a4b5c6d7e8f9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
        {"0a1B2c3D4e5F60718293A4b5C6d7E8f9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
    };
    for (const auto& c : cases) {
        const std::string w = c.written;
        DownloadConfig config;
        // The same digest goes into all three items, because the whole digest and the segment
        // digests land in separate fields and both must be converted.
        const std::string hash = "<hash size=\"3\"><item_0 value=\"" + w + "\"/><item_1 value=\"" + w +
                                 "\"/><item_2 value=\"" + w + "\"/></hash>";
        ASSERT_EQ(Read(Manifest(kGoodAttrs, kGoodUrl, hash), &config), DownloadError::NoError) << w;
        EXPECT_EQ(config.wholeHash, c.kept) << w;
        EXPECT_EQ(config.segmentHashes, (std::vector<std::string>{c.kept, c.kept})) << w;
    }
}

TEST(ManifestTest, TwelveUrlsFillTenSlotsAndOneHashGivesNoSegments) {
    DownloadConfig config;
    // Twelve items are more than the record has slots. The surplus is dropped without an error, so
    // urls[9] holds item_9 with host number 10. A single hash is the whole digest, which leaves no
    // segments.
    const std::string text = Manifest(kGoodAttrs, "<url size=\"12\">" + UrlItems(12) + "</url>",
                                      "<hash size=\"1\"><item_0 value=\"AAAA\"/></hash>");
    ASSERT_EQ(Read(text, &config), DownloadError::NoError);
    for (size_t i = 0; i < kUrlSlots; ++i)
        EXPECT_TRUE(config.urls[i].valid) << i;
    EXPECT_EQ(config.urls[9].url, "http://10.0.0.10/download/lumetra/x.exe");
    EXPECT_EQ(config.wholeHash, "AAAA");
    EXPECT_TRUE(config.segmentHashes.empty());
}

TEST(ManifestTest, LongSavePathAndNoParserAreConfigLoadErrors) {
    DownloadConfig config;
    const std::string text = Manifest(kGoodAttrs, kGoodUrl, kGoodHash);
    // 259 characters is the longest path accepted here and 260 is refused. A null parser gives the
    // same code as a path that is too long.
    EXPECT_EQ(Read(text, &config, std::string(259, 'p')), DownloadError::NoError);
    EXPECT_EQ(Read(text, &config, std::string(260, 'p')), DownloadError::ConfigLoadError);
    EXPECT_EQ(ReadManifest(nullptr, "/tmp/x", &config), DownloadError::ConfigLoadError);
}

// The limit counts the path's characters, not the bytes of some narrow form
// (three per Chinese character in UTF-8), and the path is kept as given.
TEST(ManifestTest, WideSavePathIsKeptAndCountedInCharacters) {
    std::shared_ptr<IXMLParse> xml;
    ASSERT_EQ(CreateXMLParse(&xml), S_OK);
    const std::string text = Manifest(kGoodAttrs, kGoodUrl, kGoodHash);
    ASSERT_TRUE(xml->ParseText(text.c_str(), text.size()));
    const std::wstring base = L"C:\\Users\\Дмитрий 王芳\\";
    // base has 20 characters, so 239 more bring the path to exactly 259. In UTF-8 it would take
    // 748 bytes, which a limit on bytes would refuse.
    const std::wstring fits = base + std::wstring(259 - base.size(), L'王');
    DownloadConfig config;
    ASSERT_EQ(ReadManifest(xml.get(), fits, &config), DownloadError::NoError);
    EXPECT_EQ(config.savePathWide, fits);
    EXPECT_EQ(SavePathOf(config), fits);
    EXPECT_EQ(ReadManifest(xml.get(), fits + L"x", &config), DownloadError::ConfigLoadError);
}

}  // namespace
}  // namespace lm
