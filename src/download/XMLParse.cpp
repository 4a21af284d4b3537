// XMLParse: IXMLParse over a Boost property tree. The engine reads manifests
// through it; the other operations serve tools that write or edit XML. Every
// Boost exception is caught here and turned into a false result. Text and
// numbers are converted by our own code (XmlTree, NumberText), not by the
// tree library's stream-based translators.
#include "download/XMLParse.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>

#include "download/XmlTree.h"
#include "system/JFile.h"
#include "system/Log.h"
#include "system/NumberText.h"
#include "system/Platform.h"

namespace lm {

namespace pt = boost::property_tree;

// ReadString takes this text for a missing attribute, so an attribute that really holds it cannot
// be read through that method.
const char* const kXmlReadStringFailed = "{__see_it_is_read_string_failed_}";

namespace {

// Fits in 32 bits, so the cast in ReadUnsigned keeps the same number for both unsigned widths.
constexpr uint64_t kUnsignedFallback = 999999;
constexpr int32_t kIntFallback = -9999999;
// As a float this is about -99999.898, so a caller that tests for it must compare with a float
// literal; the double -99999.9 is not equal.
constexpr float kFloatFallback = -99999.9f;
// Must stay the same text as the attribute node name in XmlTree.cpp, which builds and writes the
// tree that these paths walk.
const char kAttrNode[] = "<xmlattr>";
const char kKeyAttr[] = "<xmlattr>.key";
// The name of the children that the list and table writers erase and create. The readers do not
// look for it: they take child elements of any name.
const char kItem[] = "item";

// Text needs no test here, because the tree reader puts an element's text in the node's own data
// and not in a child.
bool IsElementChild(const std::string& name) {
    return name != kAttrNode && name != "<xmlcomment>";
}

// Attribute text to a value: as it is for text, else a number with nothing
// but white space around it.
bool FromText(const std::string& text, std::string* value) {
    *value = text;
    return true;
}
// Serves the number types. For a std::string target the plain overload above is the better match,
// so text never goes through number parsing.
template <typename T>
bool FromText(const std::string& text, T* value) {
    return ReadNumberText(text, value);
}

// Looks up `path` below `node`. A missing node and text that does not convert give the same empty
// result, so a caller that must tell them apart has to look for the text first, as ReadUnsigned
// does.
template <typename T>
std::optional<T> ChildValue(const pt::ptree& node, const std::string& path) {
    std::optional<T> value;
    if (auto text = node.get_optional<std::string>(path)) {
        T read{};
        if (FromText(*text, &read))
            value = read;
    }
    return value;
}

std::string ToText(const std::string& value) {
    return value;
}
// Floats need their own overload: the template below would use std::to_string, which writes six
// decimals, so 0.0000001 would become "0.000000".
std::string ToText(float value) {
    return FloatText(value);
}
// Reached by the integer types only, since text and float have exact overloads above.
template <typename T>
std::string ToText(T value) {
    return std::to_string(value);
}

// The public methods are thin typed wrappers, because virtual methods cannot be templates; the
// work is done once per pattern in the private templates. Attribute methods turn their path into a
// tree path with XmlAttributePath, while list, table, node and element methods use the path as
// given.
class XMLParse final : public IXMLParse {
public:
    // The implicit copy constructor copies the tree by value, so later edits in one object do not
    // show in the other. Both keep the same file path, so Save on either writes to the same file.
    std::shared_ptr<IXMLParse> Clone() const override { return std::make_shared<XMLParse>(*this); }

    bool ReadFloatList(const std::string& nodePath, std::vector<float>* values) const override {
        return ReadList(nodePath, values);
    }
    bool ReadIntList(const std::string& nodePath, std::vector<int32_t>* values) const override {
        return ReadList(nodePath, values);
    }
    bool ReadStringList(const std::string& nodePath, std::vector<std::string>* values) const override {
        return ReadList(nodePath, values);
    }

    bool ReadUInt64(const std::string& path, uint64_t* value) const override {
        return ReadUnsigned(path, value);
    }
    bool ReadUInt32(const std::string& path, uint32_t* value) const override {
        return ReadUnsigned(path, value);
    }

    // False only for a null pointer. A path without a dot, a missing attribute and text that is no
    // number all store the fallback, so the caller has to check the value and not the result.
    bool ReadFloat(const std::string& path, float* value) const override {
        if (!value)
            return false;
        *value = Get<float>(path).value_or(kFloatFallback);
        return true;
    }

    bool ReadInt(const std::string& path, int32_t* value) const override {
        if (!value)
            return false;
        // Missing, unconvertible and literally stored -9999999 meet in one test here. On failure
        // the caller's variable is left as it was, unlike in ReadFloat.
        int32_t read = Get<int32_t>(path).value_or(kIntFallback);
        if (read == kIntFallback)
            return false;
        *value = read;
        return true;
    }

    bool ReadString(const std::string& path, std::string* value) const override {
        if (!value)
            return false;
        // Text always converts, so an attribute that is present but empty succeeds with an empty
        // string.
        std::string read = Get<std::string>(path).value_or(kXmlReadStringFailed);
        if (read == kXmlReadStringFailed)
            return false;
        *value = read;
        return true;
    }

    bool WriteFloatList(const std::string& nodePath, const std::vector<float>& values) override {
        return WriteList(nodePath, values);
    }
    bool WriteIntList(const std::string& nodePath, const std::vector<int32_t>& values) override {
        return WriteList(nodePath, values);
    }
    bool WriteStringList(const std::string& nodePath, const std::vector<std::string>& values) override {
        return WriteList(nodePath, values);
    }

    bool WriteUInt64(const std::string& path, uint64_t value) override {
        return Put(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool WriteInt(const std::string& path, int32_t value) override {
        return Put(path, value, "XMLParse: error WriteXML int to %s\n");
    }
    bool WriteFloat(const std::string& path, float value) override {
        return Put(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool WriteUInt32(const std::string& path, uint32_t value) override {
        return Put(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool WriteString(const std::string& path, const std::string& value) override {
        return Put(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }

    bool AddOrSetUInt64(const std::string& path, uint64_t value) override {
        return AddOrSet(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool AddOrSetInt(const std::string& path, int32_t value) override {
        return AddOrSet(path, value, "XMLParse: error WriteXML int to %s\n");
    }
    // Unlike WriteFloatList this adds another node even when the path exists. After two calls
    // there are two nodes of that name, and a lookup by path reaches only one of them.
    bool AddFloatList(const std::string& nodePath, const std::vector<float>& values) override {
        return AddList(nodePath, values);
    }
    // Does nothing, but the interface declares it pure, so the class could not be instantiated
    // without a body.
    void Reserved() override {}
    bool AddStringList(const std::string& nodePath, const std::vector<std::string>& values) override {
        return AddList(nodePath, values);
    }
    bool AddOrSetFloat(const std::string& path, float value) override {
        return AddOrSet(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool AddOrSetUInt32(const std::string& path, uint32_t value) override {
        return AddOrSet(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool AddOrSetString(const std::string& path, const std::string& value) override {
        return AddOrSet(path, value, "XMLParse: error WriteXML uint64_t to %s\n");
    }
    bool AddOrSetElementFloat(const std::string& elementPath, float value) override {
        return AddOrSetElement(elementPath, value);
    }
    bool AddOrSetElementUInt32(const std::string& elementPath, uint32_t value) override {
        return AddOrSetElement(elementPath, value);
    }
    bool AddOrSetElementString(const std::string& elementPath, const std::string& value) override {
        return AddOrSetElement(elementPath, value);
    }

    // Fails only for a path without a dot. Removing the last attribute leaves an empty attribute
    // node behind, which the writer prints as no attributes at all.
    bool RemoveAttribute(const std::string& path) override {
        std::string tree;
        if (!XmlAttributePath(path, &tree))
            return false;
        return RemoveNode(tree);
    }

    bool RemoveNode(const std::string& nodePath) override {
        try {
            if (!root_.get_child_optional(nodePath))
                return true;
            // The tree's erase takes the name of a direct child, not a path, so the parent has to
            // be found first: "a.b.c" erases every "c" in the node "a.b".
            size_t dot = nodePath.rfind('.');
            if (dot == std::string::npos) {
                root_.erase(nodePath);
            } else {
                root_.get_child(nodePath.substr(0, dot)).erase(nodePath.substr(dot + 1));
            }
        } catch (const std::exception&) {
        }
        return true;
    }

    // A failed parse keeps the previous tree, because ReadXmlTree replaces it only after the whole
    // text was read. The remembered path and the loaded flag are not touched either way, so after
    // a LoadFile a later Save writes the newly parsed tree to that file.
    bool ParseText(const char* text, size_t /*length*/) override {
        if (!text)
            return false;
        std::string error;
        try {
            if (ReadXmlTree(text, &root_, &error))
                return true;
        } catch (const std::exception&) {
            // Malformed text is reported through the result with its own message, so an exception
            // comes from something else, such as a failed allocation.
            error = "out of memory";
        }
        WriteLog("XMLParse: not well-formed XML (%s)\n", error.c_str());
        return false;
    }

    bool LoadFile(const std::wstring& path) override {
        std::string text;
        // The parser gets only the pointer, so a zero byte within the file ends the document
        // there.
        if (!ReadFileBytes(path, &text) || !ParseText(text.c_str(), text.size()))
            return false;
        // Set after the parse succeeded: a failed load leaves the path, flag and tree of an
        // earlier load in place.
        path_ = path;
        loadedFromFile_ = 1;
        return true;
    }

    bool IsLoadedFromFile() const override { return loadedFromFile_ != 0; }

    // Only LoadFile sets the path, and SaveAs does not change it, so a document built in memory
    // cannot be saved this way.
    bool Save() override { return !path_.empty() && SaveAs(path_); }

    bool SaveAs(const std::wstring& path) override {
        std::string text;
        try {
            // The whole text is made before the file is opened, because opening with "wb" empties
            // an existing file; a failure here leaves that file as it was.
            text = WriteXmlTree(root_);
        } catch (const std::exception&) {
            return false;
        }
        // Binary mode keeps the line ends as the writer made them. The pointer closes the file on
        // the early return after a short write.
        std::unique_ptr<FILE, int (*)(FILE*)> file(platform::OpenFile(path, "wb"), &std::fclose);
        if (!file)
            return false;
        if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
            return false;
        // Closing flushes the buffered bytes, so a full disk may show up only here and the result
        // must be checked. The release comes first so that the file is not closed a second time.
        return std::fclose(file.release()) == 0;
    }

    // The live tree, not a copy. References to its child nodes end with the next successful parse,
    // and exceptions from tree calls made through it reach the caller.
    pt::ptree& Root() override { return root_; }

    bool ReadKeyedTable(const std::string& nodePath, const std::vector<std::string>& attributes,
                        const std::string& fallback, XmlKeyedTable* table) const override {
        if (!table)
            return false;
        try {
            auto node = root_.get_child_optional(nodePath);
            if (!node)
                return false;
            // Cleared only once the node is found, so a missing node leaves the caller's table
            // unchanged.
            table->clear();
            for (const auto& child : *node) {
                if (!IsElementChild(child.first))
                    continue;
                // A child without a key is skipped here, whereas ReadList fails on one. When two
                // children share a key, the later one replaces the earlier.
                auto key = child.second.get_optional<std::string>(kKeyAttr);
                if (!key)
                    continue;
                // Gets one value for each requested attribute, so row[i] belongs to attributes[i].
                // With attributes {x, y} and fallback "-", a child with key="a" x="1" gives the
                // row {"1", "-"}.
                std::vector<std::string> row;
                for (const std::string& name : attributes) {
                    row.push_back(
                        child.second.get<std::string>(std::string(kAttrNode) + "." + name, fallback));
                }
                (*table)[*key] = std::move(row);
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool WriteKeyedTable(const std::string& nodePath, const std::vector<std::string>& attributes,
                         const XmlKeyedTable& table) override {
        try {
            pt::ptree& node = NodeFor(nodePath);
            // Replaces the old rows only; attributes of the node and children with other names
            // stay.
            node.erase(kItem);
            // The map iterates in key order, so the rows are written sorted by key and not in the
            // order they once had in a file.
            for (const auto& [key, values] : table) {
                pt::ptree item;
                item.put(kKeyAttr, key);
                // Stops at the shorter list. With attributes {x, y} and values {"1"} only x is
                // written, and y reads back as the fallback.
                for (size_t i = 0; i < attributes.size() && i < values.size(); ++i) {
                    item.put(std::string(kAttrNode) + "." + attributes[i], values[i]);
                }
                node.add_child(kItem, item);
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    // A typed attribute, or nothing when the path is invalid, the attribute is
    // missing or its text does not convert.
    template <typename T>
    std::optional<T> Get(const std::string& path) const {
        std::string tree;
        if (!XmlAttributePath(path, &tree))
            return std::nullopt;
        try {
            return ChildValue<T>(root_, tree);
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }

    // Looks at the text first so that a missing attribute fails silently, while text that is
    // present but does not convert is logged. The caller's variable changes only on success.
    template <typename T>
    bool ReadUnsigned(const std::string& path, T* value) const {
        if (!value)
            return false;
        if (!Get<std::string>(path))
            return false;  // missing: the fallback, which reads as a failure
        std::optional<T> read = Get<T>(path);
        if (!read) {
            WriteLog("XMLParse: error read unsigned int from %s\n", path.c_str());
            return false;
        }
        // A stored 999999 counts as missing; 999998 and 1000000 read normally.
        if (*read == static_cast<T>(kUnsignedFallback))
            return false;
        *value = *read;
        return true;
    }

    // `errorText` is a format with exactly one %s, which receives the caller's path and not the
    // tree path.
    template <typename T>
    bool Put(const std::string& path, const T& value, const char* errorText) {
        std::string tree;
        if (!XmlAttributePath(path, &tree)) {
            WriteLog(errorText, path.c_str());
            return false;
        }
        try {
            // Creates missing nodes along the path, or replaces only the text of an existing one.
            // Writing 5 to "download.url.size" sets "download.url.<xmlattr>.size" to "5".
            root_.put(tree, ToText(value));
            return true;
        } catch (const std::exception&) {
            WriteLog(errorText, path.c_str());
            return false;
        }
    }

    template <typename T>
    bool AddOrSet(const std::string& path, const T& value, const char* errorText) {
        std::string tree;
        if (!XmlAttributePath(path, &tree))
            return false;
        try {
            // Passes the caller's path on, because Put inserts the attribute node itself; handing
            // it `tree` would insert it twice.
            if (root_.get_child_optional(tree))
                return Put(path, value, errorText);
            // Adding always appends a new node, so it is used only after the lookup found none;
            // otherwise the attribute would appear twice.
            root_.add(tree, ToText(value));
            return true;
        } catch (const std::exception&) {
            WriteLog(errorText, path.c_str());
            return false;
        }
    }

    // Uses the path as it is, so the value becomes the element's own text; attributes and children
    // of an existing element stay.
    template <typename T>
    bool AddOrSetElement(const std::string& elementPath, const T& value) {
        try {
            if (root_.get_child_optional(elementPath)) {
                root_.put(elementPath, ToText(value));
            } else {
                root_.add(elementPath, ToText(value));
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The node at the path, created (empty) when missing.
    pt::ptree& NodeFor(const std::string& nodePath) {
        if (auto node = root_.get_child_optional(nodePath))
            return *node;
        // Reached only when the path is missing, as put_child would replace an existing node with
        // everything in it.
        return root_.put_child(nodePath, pt::ptree());
    }

    // A node without child elements succeeds with an empty list. One child without a usable key
    // fails the whole read, and the values before it stay in the vector: keys "1", "x", "3" read
    // as integers give false with {1} left, so the content counts only when the result is true.
    template <typename T>
    bool ReadList(const std::string& nodePath, std::vector<T>* values) const {
        if (!values)
            return false;
        try {
            auto node = root_.get_child_optional(nodePath);
            if (!node)
                return false;
            values->clear();
            for (const auto& child : *node) {
                if (!IsElementChild(child.first))
                    continue;
                std::optional<T> value = ChildValue<T>(child.second, kKeyAttr);
                if (!value)
                    return false;
                values->push_back(*value);
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    template <typename T>
    static void FillList(pt::ptree& node, const std::vector<T>& values) {
        // Matters for WriteList, whose node may hold an earlier list; a node fresh from AddList
        // has nothing to erase.
        node.erase(kItem);
        for (const T& value : values) {
            pt::ptree item;
            item.put(kKeyAttr, ToText(value));
            node.add_child(kItem, item);
        }
    }

    template <typename T>
    bool WriteList(const std::string& nodePath, const std::vector<T>& values) {
        try {
            FillList(NodeFor(nodePath), values);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    template <typename T>
    bool AddList(const std::string& nodePath, const std::vector<T>& values) {
        try {
            FillList(root_.add_child(nodePath, pt::ptree()), values);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    pt::ptree root_;
    // Empty until a LoadFile succeeds, which is how Save knows that it has no target.
    std::wstring path_;
    int32_t loadedFromFile_ = 0;
};

}  // namespace

bool XmlAttributePath(const std::string& path, std::string* treePath) {
    // For "download.url.size" the last dot is at 12, so the parts are "download.url", the
    // attribute node and ".size".
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || !treePath)
        return false;
    *treePath = path.substr(0, dot) + "." + kAttrNode + path.substr(dot);
    return true;
}

HRESULT CreateXMLParse(std::shared_ptr<IXMLParse>* out) {
    if (!out)
        return E_POINTER;
    try {
        *out = std::make_shared<XMLParse>();
    } catch (const std::bad_alloc&) {
        // Drops whatever the caller's pointer held, so a failure never leaves an older parser
        // there.
        out->reset();
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace lm
