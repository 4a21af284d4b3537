/*
 * Exercises the XML document object behind the download manifests: typed reads and writes
 * addressed by dotted paths, lists and keyed tables, and saving, loading and cloning. A path's
 * last part names an attribute and the parts before it name the elements. Failures come back as
 * false or an HRESULT. A loaded or saved document remembers its file path, which a later Save
 * without arguments relies on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "download/XMLParse.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void.
std::shared_ptr<IXMLParse> Parsed(const std::string& text) {
    std::shared_ptr<IXMLParse> xml;
    EXPECT_EQ(CreateXMLParse(&xml), S_OK);
    EXPECT_TRUE(xml->ParseText(text.c_str(), text.size()));
    return xml;
}

// The split is at the last dot, whatever the depth, and the attribute marker goes in there.
// Without a dot there is no element to hold the attribute, so the call fails.
TEST(XMLParseTest, AttributePathRewrite) {
    std::string tree;
    ASSERT_TRUE(XmlAttributePath("download.url.item_3.value", &tree));
    EXPECT_EQ(tree, "download.url.item_3.<xmlattr>.value");
    ASSERT_TRUE(XmlAttributePath("a.b", &tree));
    EXPECT_EQ(tree, "a.<xmlattr>.b");
    EXPECT_FALSE(XmlAttributePath("nodot", &tree));
}

// A read falls back to a fixed value when the attribute is missing or cannot be converted, and
// that value is then reported as a failure. An attribute that really holds the fallback is
// therefore indistinguishable from a missing one. ReadFloat differs: it succeeds and delivers the
// fallback.
TEST(XMLParseTest, TypedReadsAndTheirSentinels) {
    auto xml = Parsed(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<download size=\" 42 \" big=\"5000000000\" word=\"abc\" nine=\"999999\" sentinel=\"-9999999\" "
        "sent=\"{__see_it_is_read_string_failed_}\" f=\"1.5\">\n"
        "  <url size=\"2\"><item_1 value=\"http://h/download/x\"/></url>\n"
        "</download>");
    int32_t i = 0;
    // The blanks around 42 in the attribute do not spoil the conversion.
    EXPECT_TRUE(xml->ReadInt("download.size", &i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(xml->ReadInt("download.url.size", &i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(xml->ReadInt("download.word", &i));      // not a number
    EXPECT_FALSE(xml->ReadInt("download.big", &i));       // does not fit 32 bits
    EXPECT_FALSE(xml->ReadInt("download.missing", &i));   // missing
    EXPECT_FALSE(xml->ReadInt("download.sentinel", &i));  // the fallback value itself
    EXPECT_FALSE(xml->ReadInt("download", &i));           // no dot: invalid

    uint64_t u64 = 0;
    EXPECT_TRUE(xml->ReadUInt64("download.big", &u64));
    EXPECT_EQ(u64, 5000000000u);
    // 999999 is a valid number, but it is the fallback of the 64-bit read.
    EXPECT_FALSE(xml->ReadUInt64("download.nine", &u64));
    EXPECT_FALSE(xml->ReadUInt64("download.word", &u64));
    uint32_t u32 = 0;
    // 5000000000 is above 4294967295, the largest 32-bit unsigned value.
    EXPECT_FALSE(xml->ReadUInt32("download.big", &u32));

    std::string s;
    EXPECT_TRUE(xml->ReadString("download.url.item_1.value", &s));
    EXPECT_EQ(s, "http://h/download/x");
    // The url element says size 2 but holds item_1 alone; the size attribute creates no items.
    EXPECT_FALSE(xml->ReadString("download.url.item_0.value", &s));
    EXPECT_FALSE(xml->ReadString("download.sent", &s));

    float f = 0;
    EXPECT_TRUE(xml->ReadFloat("download.f", &f));
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_TRUE(xml->ReadFloat("download.missing", &f));
    EXPECT_FLOAT_EQ(f, -99999.9f);
}

TEST(XMLParseTest, ParseErrorsAreFalseNotExceptions) {
    std::shared_ptr<IXMLParse> xml;
    ASSERT_EQ(CreateXMLParse(&xml), S_OK);
    // The length is passed explicitly: these 18 characters end before the closing bracket.
    EXPECT_FALSE(xml->ParseText("<download size=\"1\"", 18));
    EXPECT_FALSE(xml->ParseText(nullptr, 0));
    EXPECT_FALSE(xml->LoadFile(L"/nonexistent/lumetra/manifest.xml"));
    EXPECT_FALSE(xml->IsLoadedFromFile());
    EXPECT_EQ(CreateXMLParse(nullptr), E_POINTER);
}

// Writes, lists, tables and removal round-trip through a saved file.
TEST(XMLParseTest, WritesSaveAndReload) {
    test::ScratchDir scratch;
    std::shared_ptr<IXMLParse> xml;
    ASSERT_EQ(CreateXMLParse(&xml), S_OK);
    EXPECT_TRUE(xml->WriteInt("download.version", 1));
    EXPECT_TRUE(xml->WriteUInt64("download.size", 191950008u));
    EXPECT_TRUE(xml->WriteString("download.url.item_0.value", "http://a/download/x"));
    EXPECT_TRUE(xml->AddOrSetInt("download.version", 2));  // exists: set
    EXPECT_TRUE(xml->AddOrSetString("download.extra", "e"));
    EXPECT_TRUE(xml->WriteIntList("download.ints", {3, 4}));
    EXPECT_TRUE(xml->WriteIntList("download.ints", {5, 6, 7}));  // replaces the items
    EXPECT_TRUE(xml->WriteStringList("download.names", {"x", "y"}));
    // Row k2 has one value for two columns; the gap shows up again when the table is read.
    EXPECT_TRUE(xml->WriteKeyedTable("download.table", {"a", "b"}, {{"k1", {"1", "2"}}, {"k2", {"3"}}}));
    EXPECT_TRUE(xml->AddOrSetElementString("download.note", "hello"));
    EXPECT_TRUE(xml->RemoveAttribute("download.extra"));
    // Removing a node that does not exist counts as success.
    EXPECT_TRUE(xml->RemoveNode("download.nothing.here"));
    EXPECT_FALSE(xml->Save());  // no remembered path yet
    ASSERT_TRUE(xml->SaveAs(scratch.File("m.xml")));

    const std::string saved = test::ReadFileText(scratch.Path() / "m.xml");
    EXPECT_NE(saved.find("encoding=\"utf-8\""), std::string::npos);
    // One tab per level: url is a direct child of the root element.
    EXPECT_NE(saved.find("\n\t<url>"), std::string::npos);

    std::shared_ptr<IXMLParse> back;
    ASSERT_EQ(CreateXMLParse(&back), S_OK);
    ASSERT_TRUE(back->LoadFile(scratch.File("m.xml")));
    EXPECT_TRUE(back->IsLoadedFromFile());
    int32_t version = 0;
    EXPECT_TRUE(back->ReadInt("download.version", &version));
    EXPECT_EQ(version, 2);
    std::string text;
    EXPECT_FALSE(back->ReadString("download.extra", &text));
    std::vector<int32_t> ints;
    ASSERT_TRUE(back->ReadIntList("download.ints", &ints));
    EXPECT_EQ(ints, (std::vector<int32_t>{5, 6, 7}));
    std::vector<std::string> names;
    ASSERT_TRUE(back->ReadStringList("download.names", &names));
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
    XmlKeyedTable table;
    // The "-" fills cells that have no stored value, so k2 reads back as "3" and "-".
    ASSERT_TRUE(back->ReadKeyedTable("download.table", {"a", "b"}, "-", &table));
    EXPECT_EQ(table["k1"], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(table["k2"], (std::vector<std::string>{"3", "-"}));
    // The note is the text of an element, not an attribute, so it is read from the tree itself and
    // not through ReadString.
    EXPECT_EQ(back->Root().get<std::string>("download.note"), "hello");

    // The clone takes over the remembered path as well as the content, which is why its Save works
    // without a SaveAs.
    auto copy = back->Clone();
    EXPECT_TRUE(copy->IsLoadedFromFile());
    EXPECT_TRUE(copy->WriteInt("download.version", 9));
    EXPECT_TRUE(copy->Save());  // to the remembered path
    // Loading again makes the 9 come from the file the clone wrote.
    ASSERT_TRUE(back->LoadFile(scratch.File("m.xml")));
    EXPECT_TRUE(back->ReadInt("download.version", &version));
    EXPECT_EQ(version, 9);
}

}  // namespace
}  // namespace lm
