// The XML reader and writer under XMLParse give the trees and texts that
// Boost's own XML reader and writer give (which XMLParse used before), and a
// clear error for a text that is not well-formed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <boost/property_tree/xml_parser.hpp>

#include "download/XmlTree.h"

namespace lm {
namespace {

namespace pt = boost::property_tree;

// The reference reader. trim_whitespace drops blanks at the ends of text and folds inner runs to
// one space; with other flags the trees would differ in every indented document.
pt::ptree BoostRead(const std::string& text) {
    std::istringstream in(text);
    pt::ptree tree;
    pt::read_xml(in, tree, pt::xml_parser::trim_whitespace);
    return tree;
}

// The reference writer: one tab per level and utf-8 in the declaration. WriteXmlTree takes no
// settings, so these must match its fixed format.
std::string BoostWrite(const pt::ptree& tree) {
    std::ostringstream out;
    pt::write_xml(out, tree, pt::xml_writer_make_settings<std::string>('\t', 1, "utf-8"));
    return out.str();
}

TEST(XmlTreeTest, ReadsAndWritesAsBoostDoes) {
    // Each document is read by both readers and then written by both writers. The odd ones matter
    // too: two root elements and an empty text are accepted, and unknown or unfinished entities do
    // not make the read fail.
    const char* documents[] = {
        // A manifest as shipped.
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<download size=\"191950008\" name=\"b/x.exe\" "
        "version=\"1\">\n"
        "\t<url size=\"2\">\n\t\t<item_0 value=\"http://a/download/b/x.exe\"/>\n"
        "\t\t<item_1 value='https://c/download/b/x.exe?a=1&amp;b=2'/>\n\t</url>\n"
        "\t<hash size=\"1\"><item_0 value=\"0123456789ABCDEF0123456789ABCDEF\"/></hash>\n</download>\n",
        // Text: trimmed, runs of white space as one space, mixed with children.
        "<a>  several   words\n\there <b/> tail  </a>",
        "<a x=\" keep  spaces \">&lt;&gt;&amp;&quot;&apos; &#65;&#x42;&#x20AC; &unknown; &amp</a>",
        // Comments, CDATA, processing instructions, DOCTYPE, a BOM.
        "\xEF\xBB\xBF<!DOCTYPE a [<!ENTITY e \"x\">]><a><!-- note --><?pi x?><![CDATA[<raw>  ]]></a>",
        "<a><b></b><c/><d k=\"\"/><e>   </e><f k=\"   \"/></a>",
        "<a/><b>second root</b>",
        "",
    };
    for (const char* text : documents) {
        pt::ptree ours;
        std::string error;
        ASSERT_TRUE(ReadXmlTree(text, &ours, &error)) << text << ": " << error;
        const pt::ptree theirs = BoostRead(text);
        // Equality of property trees covers data, keys and the order of children. On a mismatch
        // both trees are printed with the same writer, so a difference in the output comes from
        // the readers.
        EXPECT_TRUE(ours == theirs) << text << "\nours:\n"
                                    << BoostWrite(ours) << "theirs:\n"
                                    << BoostWrite(theirs);
        EXPECT_EQ(WriteXmlTree(ours), BoostWrite(theirs)) << text;
    }
}

// A round trip for content that needs care in writing: quotes, angle brackets and ampersands in an
// attribute, a value made of blanks alone, repeated siblings and a comment. The text must equal
// Boost's, and reading it must give back an equal tree.
TEST(XmlTreeTest, WrittenTreesReadBack) {
    pt::ptree tree;
    tree.put("download.<xmlattr>.note", "a \"quoted\" <tag> & more");
    tree.put("download.<xmlattr>.spaces", "   ");  // written with "&#32;" first
    tree.put("download.text", "some text");
    for (const char* key : {"1", "2"}) {
        pt::ptree item;
        item.put("<xmlattr>.key", key);
        // add_child appends, so both items stay under the same name; put would find the first item
        // again and overwrite it.
        tree.add_child("download.list.item", item);
    }
    // The blanks around the comment's text belong to it and must survive the round trip.
    tree.add_child("download.<xmlcomment>", pt::ptree(" a comment "));
    const std::string text = WriteXmlTree(tree);
    EXPECT_EQ(text, BoostWrite(tree));
    pt::ptree back;
    std::string error;
    ASSERT_TRUE(ReadXmlTree(text.c_str(), &back, &error)) << error;
    EXPECT_TRUE(back == tree) << text;
}

TEST(XmlTreeTest, MalformedTextsFailWithWhatAndWhere) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"<download size=\"1\"", "line 1: expected '>' or an attribute"},
        {"<a>\n<b>\n</a>", "line 3: expected </b>"},
        {"<a>\n  <b/>\n", "line 3: unexpected end of text inside <a>"},
        {"<a x=1/>", "line 1: expected a quoted attribute value"},
        {"<a x/>", "line 1: expected '=' after an attribute name"},
        {"<a x=\"1/>", "line 1: unterminated attribute value"},
        {"text", "line 1: expected '<'"},
        {"<>", "line 1: expected an element name"},
        {"<a/ >", "line 1: expected '>' after '/'"},
        {"<a><!-- open", "line 1: unexpected end of text"},
        {"<a>&#xZZ;</a>", "line 1: malformed character reference"},
        {"<a>&#1114112;</a>", "line 1: character reference out of range"},
    };
    for (const Case& c : cases) {
        pt::ptree tree;
        // A value put in beforehand shows whether a failed read leaves the caller's tree alone.
        tree.put("kept", "yes");
        std::string error;
        EXPECT_FALSE(ReadXmlTree(c.text, &tree, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(tree.get<std::string>("kept"), "yes") << c.text;  // untouched on failure
    }
}

}  // namespace
}  // namespace lm
