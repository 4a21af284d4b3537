// XML text to and from a property tree, in the tree layout XMLParse works on:
// an element is a child named by its tag, its attributes are children of a
// "<xmlattr>" child, comments are "<xmlcomment>" children and its text is the
// node's data. Written here rather than taken from the tree library, whose
// reader and writer bring the C++ streams and locales into setup.exe.
#pragma once

#include <string>

#include <boost/property_tree/ptree.hpp>

namespace lm {

// Parses a NUL-terminated text. Text content is trimmed and every run of
// white space in it becomes one space; attribute values are kept as written;
// entities (the five named ones and numeric ones) are expanded. Declarations,
// processing instructions and DOCTYPE are skipped. On a syntax error `*error`
// says what was expected and on which line, and `*tree` is left unchanged.
bool ReadXmlTree(const char* text, boost::property_tree::ptree* tree, std::string* error);

// The document: an XML declaration with encoding "utf-8", then the elements
// with one tab of indentation per level, special characters as entities.
std::string WriteXmlTree(const boost::property_tree::ptree& tree);

}  // namespace lm
