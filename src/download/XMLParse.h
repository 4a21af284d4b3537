// All XML access of the installer goes through IXMLParse, a small attribute
// store over a property tree. Typed reads and writes address an attribute by a
// dot path whose last component is the attribute name: "download.url.size" is
// attribute `size` of element `url` inside `download` (the tree path gets
// ".<xmlattr>" inserted before its last dot). A path without a dot is invalid
// for those operations. Nothing is thrown out of this class: every parser or
// conversion error becomes a false result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "system/HResult.h"

namespace lm {

// Rows of a keyed table: the `key` attribute of each child, then the values of
// the requested attributes in the order asked for.
using XmlKeyedTable = std::map<std::string, std::vector<std::string>>;

class IXMLParse {
public:
    virtual ~IXMLParse() = default;
    // New object with a copy of the tree, the file path and the loaded flag.
    virtual std::shared_ptr<IXMLParse> Clone() const = 0;

    // Lists: for each child element of the node at `nodePath`, its attribute `key`.
    virtual bool ReadFloatList(const std::string& nodePath, std::vector<float>* values) const = 0;
    virtual bool ReadIntList(const std::string& nodePath, std::vector<int32_t>* values) const = 0;
    virtual bool ReadStringList(const std::string& nodePath, std::vector<std::string>* values) const = 0;

    // Typed attribute reads. False when missing or not a number; the 64- and
    // 32-bit unsigned reads also fail for the value 999999, ReadInt for
    // -9999999 and ReadString for its fallback text (the historical sentinels).
    virtual bool ReadUInt64(const std::string& path, uint64_t* value) const = 0;
    virtual bool ReadUInt32(const std::string& path, uint32_t* value) const = 0;
    // Always true; -99999.9 when missing.
    virtual bool ReadFloat(const std::string& path, float* value) const = 0;
    virtual bool ReadInt(const std::string& path, int32_t* value) const = 0;
    virtual bool ReadString(const std::string& path, std::string* value) const = 0;

    // Lists: remove every `item` child of the node, then one `item` per value
    // with the value in attribute `key`. The node is created when missing.
    virtual bool WriteFloatList(const std::string& nodePath, const std::vector<float>& values) = 0;
    virtual bool WriteIntList(const std::string& nodePath, const std::vector<int32_t>& values) = 0;
    virtual bool WriteStringList(const std::string& nodePath, const std::vector<std::string>& values) = 0;

    // Typed attribute writes, creating elements as needed.
    virtual bool WriteUInt64(const std::string& path, uint64_t value) = 0;
    virtual bool WriteInt(const std::string& path, int32_t value) = 0;
    virtual bool WriteFloat(const std::string& path, float value) = 0;
    virtual bool WriteUInt32(const std::string& path, uint32_t value) = 0;
    virtual bool WriteString(const std::string& path, const std::string& value) = 0;

    // Set when the attribute exists, else add it as a new node.
    virtual bool AddOrSetUInt64(const std::string& path, uint64_t value) = 0;
    virtual bool AddOrSetInt(const std::string& path, int32_t value) = 0;
    // Adds a new (empty) element at the node path and writes the list into it.
    virtual bool AddFloatList(const std::string& nodePath, const std::vector<float>& values) = 0;
    virtual void Reserved() = 0;
    virtual bool AddStringList(const std::string& nodePath, const std::vector<std::string>& values) = 0;
    virtual bool AddOrSetFloat(const std::string& path, float value) = 0;
    virtual bool AddOrSetUInt32(const std::string& path, uint32_t value) = 0;
    virtual bool AddOrSetString(const std::string& path, const std::string& value) = 0;
    // As above for the text of the element at an element path (not an attribute).
    virtual bool AddOrSetElementFloat(const std::string& elementPath, float value) = 0;
    virtual bool AddOrSetElementUInt32(const std::string& elementPath, uint32_t value) = 0;
    virtual bool AddOrSetElementString(const std::string& elementPath, const std::string& value) = 0;

    // Removes an attribute / a node (every child of that name). True either way.
    virtual bool RemoveAttribute(const std::string& path) = 0;
    virtual bool RemoveNode(const std::string& nodePath) = 0;

    // Parses a NUL-terminated text (the length is not used), trimming whitespace.
    virtual bool ParseText(const char* text, size_t length) = 0;
    // Reads and parses a file; on success remembers its path and the loaded flag.
    virtual bool LoadFile(const std::wstring& path) = 0;
    virtual bool IsLoadedFromFile() const = 0;
    // Writes to the remembered path / to `path`: one tab per level, encoding "utf-8".
    virtual bool Save() = 0;
    virtual bool SaveAs(const std::wstring& path) = 0;
    virtual boost::property_tree::ptree& Root() = 0;

    // Keyed tables: see XmlKeyedTable. Missing attributes read as `fallback`.
    virtual bool ReadKeyedTable(const std::string& nodePath, const std::vector<std::string>& attributes,
                                const std::string& fallback, XmlKeyedTable* table) const = 0;
    virtual bool WriteKeyedTable(const std::string& nodePath, const std::vector<std::string>& attributes,
                                 const XmlKeyedTable& table) = 0;
};

// S_OK with a new, empty parser; E_FAIL when no object could be made; E_POINTER for null.
HRESULT CreateXMLParse(std::shared_ptr<IXMLParse>* out);

// The tree path an attribute path stands for ("a.b.c" -> "a.b.<xmlattr>.c");
// false for a path without a dot.
bool XmlAttributePath(const std::string& path, std::string* treePath);

// Text of ReadString's fallback, which itself reads as a failure.
extern const char* const kXmlReadStringFailed;

}  // namespace lm
