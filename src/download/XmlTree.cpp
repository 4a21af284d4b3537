/*
 * Turns XML text into a Boost property tree and a tree back into indented text. Reading moves one
 * cursor through the text by recursion: a node that is an element reads its attributes, then its
 * content, which reads further nodes. An element becomes a child under its tag, its attributes go
 * into a special child, and its text gathers in the node's own data, so the position of text
 * between child elements is not kept. The first error records a message with its line, and the
 * false result passes up through every level. Writing walks the tree the same way and chooses each
 * element's layout from what it holds.
 */
#include "download/XmlTree.h"

#include <cstdint>
#include <cstring>

#include "system/Strings.h"

namespace lm {

namespace pt = boost::property_tree;

namespace {

// These are the names Boost's own XML parser uses. No element can clash with them, because '<'
// ends a name in IsNameChar.
const char kTreeAttributes[] = "<xmlattr>";
const char kTreeComment[] = "<xmlcomment>";
// The reader here never makes such a node; the writer accepts it in trees built elsewhere.
const char kTreeText[] = "<xmltext>";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Looser than the XML standard: a name may start with a digit, and bytes of UTF-8 characters pass.
// A dot passes too, but an element named "a.b" cannot be reached by a dot-separated tree path.
bool IsNameChar(char c) {
    return c != '\0' && !IsSpace(c) && !std::strchr("/>?<=!\"'", c);
}

// A recursive-descent reader over one text; `at_` never passes the final NUL.
class Reader {
public:
    // Keeps the pointer without copying, so the text must outlive the reader.
    explicit Reader(const char* text) : begin_(text), at_(text) {}

    bool Document(pt::ptree* root) {
        // Skips a UTF-8 byte order mark, which would otherwise fail as text before the first '<'.
        if (std::strncmp(at_, "\xEF\xBB\xBF", 3) == 0)
            at_ += 3;
        for (;;) {
            SkipSpace();
            // Empty text, or text of white space only, is accepted and gives an empty tree.
            if (*at_ == '\0')
                return true;
            if (*at_ != '<')
                return Fail("expected '<'");
            if (!Node(root))
                return false;
        }
    }

    std::string Error() const { return error_; }

private:
    void SkipSpace() {
        while (IsSpace(*at_))
            ++at_;
    }

    bool Fail(const char* what) {
        int line = 1;
        for (const char* c = begin_; c < at_; ++c)
            line += *c == '\n' ? 1 : 0;
        error_ = StrFormat("line %d: %s", line, what);
        return false;
    }

    // Moves past `end`; false at the end of the text.
    bool SkipPast(const char* end) {
        const char* found = std::strstr(at_, end);
        if (!found) {
            // Going to the end makes the error name the last line, where the missing mark was
            // expected.
            at_ += std::strlen(at_);
            return Fail("unexpected end of text");
        }
        at_ = found + std::strlen(end);
        return true;
    }

    // At '<': an element, a comment, CDATA, or something skipped.
    bool Node(pt::ptree* parent) {
        ++at_;
        // The XML declaration is dropped like any processing instruction, so an encoding named in
        // it has no effect; bytes are taken as they are.
        if (*at_ == '?')
            return SkipPast("?>");
        if (*at_ == '!') {
            if (std::strncmp(at_, "!--", 3) == 0) {
                at_ += 3;
                const char* start = at_;
                if (!SkipPast("-->"))
                    return false;
                // The cursor is now past "-->", three characters long, so the text ends at at_ -
                // 3: "<!--hi-->" gives "hi".
                parent->push_back({kTreeComment, pt::ptree(std::string(start, at_ - 3))});
                return true;
            }
            if (std::strncmp(at_, "![CDATA[", 8) == 0) {
                at_ += 8;
                const char* start = at_;
                if (!SkipPast("]]>"))
                    return false;
                // Taken literally, without trimming or entities, and joined to the text already
                // gathered for the parent.
                parent->data().append(start, at_ - 3);
                return true;
            }
            return SkipDeclaration();
        }
        return Element(parent);
    }

    // <!DOCTYPE ...> and the like, an internal subset in brackets included.
    bool SkipDeclaration() {
        // A '>' ends the declaration only outside brackets, so in <!DOCTYPE a [<!ELEMENT b ANY>]>
        // the first one is passed over.
        int depth = 0;
        for (; *at_ != '\0'; ++at_) {
            if (*at_ == '[') {
                ++depth;
            } else if (*at_ == ']') {
                --depth;
            } else if (*at_ == '>' && depth <= 0) {
                ++at_;
                return true;
            }
        }
        return Fail("unexpected end of text");
    }

    // Leaves the cursor in place when there is no name, which is how the attribute loop in Element
    // finds its end.
    bool Name(std::string* name) {
        const char* start = at_;
        while (IsNameChar(*at_))
            ++at_;
        if (at_ == start)
            return false;
        name->assign(start, at_);
        return true;
    }

    bool Element(pt::ptree* parent) {
        std::string tag;
        if (!Name(&tag))
            return Fail("expected an element name");
        // Appending keeps siblings of the same name, in document order.
        pt::ptree& node = parent->push_back({tag, pt::ptree()})->second;
        SkipSpace();
        // Made with the first attribute, so an element without any gets no empty attribute node.
        pt::ptree* attributes = nullptr;
        std::string name;
        while (Name(&name)) {
            SkipSpace();
            if (*at_ != '=')
                return Fail("expected '=' after an attribute name");
            ++at_;
            SkipSpace();
            const char quote = *at_;
            if (quote != '"' && quote != '\'')
                return Fail("expected a quoted attribute value");
            ++at_;
            std::string value;
            // White space in a value is kept as written, and the other kind of quote may appear
            // inside it.
            if (!Characters(quote, false, &value))
                return false;
            // Characters also succeeds at the end of the text, so the closing quote has to be
            // checked here.
            if (*at_ != quote)
                return Fail("unterminated attribute value");
            ++at_;
            if (!attributes)
                attributes = &node.push_back({kTreeAttributes, pt::ptree()})->second;
            attributes->push_back({name, pt::ptree(value)});
            SkipSpace();
        }
        if (*at_ == '/') {
            ++at_;
            if (*at_ != '>')
                return Fail("expected '>' after '/'");
            ++at_;
            return true;
        }
        if (*at_ != '>')
            return Fail("expected '>' or an attribute");
        ++at_;
        return Content(tag, &node);
    }

    // Text, children and the closing tag of an element.
    bool Content(const std::string& tag, pt::ptree* node) {
        for (;;) {
            // Drops white space before each piece of text and between child elements, so
            // indentation never becomes text.
            SkipSpace();
            if (*at_ == '\0')
                return Fail(("unexpected end of text inside <" + tag + ">").c_str());
            if (*at_ != '<') {
                std::string text;
                if (!Characters('<', true, &text))
                    return false;
                // With the leading space skipped and runs collapsed, " a \n b " ends as "a b".
                // Pieces around a child join without a space: "a <b/> c" gives "ac".
                if (!text.empty() && text.back() == ' ')
                    text.pop_back();
                node->data() += text;
                continue;
            }
            if (at_[1] == '/') {
                at_ += 2;
                std::string closing;
                if (!Name(&closing) || closing != tag)
                    return Fail(("expected </" + tag + ">").c_str());
                SkipSpace();
                if (*at_ != '>')
                    return Fail(("expected '>' closing </" + tag + ">").c_str());
                ++at_;
                return true;
            }
            if (!Node(node))
                return false;
        }
    }

    // Characters up to `end` (not taken) or the end of the text, entities
    // expanded; with `collapse`, every run of white space becomes one space.
    bool Characters(char end, bool collapse, std::string* out) {
        while (*at_ != '\0' && *at_ != end) {
            if (collapse && IsSpace(*at_)) {
                out->push_back(' ');
                SkipSpace();
            } else if (*at_ == '&') {
                if (!Entity(out))
                    return false;
            } else {
                out->push_back(*at_++);
            }
        }
        return true;
    }

    // At '&'. An unknown name stays as written, as does a lone '&'.
    bool Entity(std::string* out) {
        static const struct {
            const char* name;
            char value;
        } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        // The names include the semicolon, so "&amp" without one is not expanded.
        for (const auto& entity : kNamed) {
            const size_t length = std::strlen(entity.name);
            if (std::strncmp(at_, entity.name, length) == 0) {
                out->push_back(entity.value);
                at_ += length;
                return true;
            }
        }
        // Takes only the '&'; the rest follows as ordinary characters, so "&foo;" stays "&foo;" in
        // the tree and is written back as "&amp;foo;".
        if (at_[1] != '#') {
            out->push_back(*at_++);
            return true;
        }
        at_ += 2;
        const bool hex = *at_ == 'x';
        if (hex)
            ++at_;
        uint32_t code = 0;
        const char* digits = at_;
        for (;; ++at_) {
            const char c = *at_;
            uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<uint32_t>(c - '0');
            } else if (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
                // Setting bit 0x20 makes the letter lower case: 'F' becomes 'f', which gives 15.
                digit = static_cast<uint32_t>((c | 0x20) - 'a' + 10);
            } else {
                break;
            }
            code = code * (hex ? 16 : 10) + digit;
            // Checked after each digit, so the number cannot overflow 32 bits however long it is.
            // "&#x41;" goes from 4 to 4 * 16 + 1 = 65, the letter A.
            if (code > 0x10FFFF)
                return Fail("character reference out of range");
        }
        if (at_ == digits || *at_ != ';')
            return Fail("malformed character reference");
        ++at_;
        AppendUtf8(code, out);
        return true;
    }

    // Entity lets through at most 0x10FFFF, so four bytes are always enough.
    static void AppendUtf8(uint32_t code, std::string* out) {
        if (code < 0x80) {
            out->push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (code >> 6)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // For 0x20AC the three bytes are E2 82 AC.
            out->push_back(static_cast<char>(0xE0 | (code >> 12)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (code >> 18)));
            out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Kept only for counting lines in Fail.
    const char* begin_;
    const char* at_;
    std::string error_;
};

// Special characters as entities; a text of nothing but spaces keeps its
// first one as "&#32;" so that reading it back (which trims) gives it again.
std::string Escaped(const std::string& text) {
    if (!text.empty() && text.find_first_not_of(' ') == std::string::npos)
        return "&#32;" + std::string(text.size() - 1, ' ');
    std::string out;
    out.reserve(text.size());
    // One pass over the source characters, so the '&' of an entity just written is not escaped
    // again. Quotes are escaped everywhere because attribute values and element text share this
    // function.
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The level must not be negative, as the cast would make it a huge length; callers at the document
// level of -1 pass level + 1 or skip the call.
void Indent(int level, std::string* out) {
    out->append(static_cast<size_t>(level), '\t');
}

// One element at `level` (-1: the document, which has no tag of its own).
void WriteElement(const std::string& tag, const pt::ptree& node, int level, std::string* out) {
    bool hasElements = false;
    bool attributesOnly = node.data().empty();
    for (const auto& child : node) {
        if (child.first == kTreeAttributes)
            continue;
        attributesOnly = false;
        // Comments count as elements here, so they too put the content on lines of its own.
        if (child.first != kTreeText) {
            hasElements = true;
            break;
        }
    }
    // Nothing inside at all: a short tag, or no output for an empty document.
    if (node.data().empty() && node.empty()) {
        if (level >= 0) {
            Indent(level, out);
            *out += "<" + tag + "/>\n";
        }
        return;
    }
    if (level >= 0) {
        Indent(level, out);
        *out += "<" + tag;
        // Found wherever it stands among the children, so attributes added after child elements
        // still go into the opening tag.
        if (auto attributes = node.get_child_optional(kTreeAttributes)) {
            for (const auto& attribute : *attributes)
                *out += " " + attribute.first + "=\"" + Escaped(attribute.second.data()) + "\"";
        }
        *out += attributesOnly ? "/>\n" : hasElements ? ">\n" : ">";
    }
    // Beside child elements the text gets its own indented line, whose added white space the
    // reader trims again. Alone it stays on the tag's line, as in <a>text</a>.
    auto writeText = [&](const std::string& text) {
        if (hasElements)
            Indent(level + 1, out);
        *out += Escaped(text);
        if (hasElements)
            *out += '\n';
    };
    if (!node.data().empty())
        writeText(node.data());
    for (const auto& child : node) {
        if (child.first == kTreeAttributes)
            continue;
        if (child.first == kTreeComment) {
            Indent(level + 1, out);
            *out += "<!--" + child.second.data() + "-->\n";
        } else if (child.first == kTreeText) {
            writeText(child.second.data());
        } else {
            WriteElement(child.first, child.second, level + 1, out);
        }
    }
    // An element with attributes only was already closed by "/>".
    if (level >= 0 && !attributesOnly) {
        if (hasElements)
            Indent(level, out);
        *out += "</" + tag + ">\n";
    }
}

}  // namespace

bool ReadXmlTree(const char* text, pt::ptree* tree, std::string* error) {
    Reader reader(text);
    // Parsed into a local tree and swapped in at the end, so malformed text or an exception leaves
    // the caller's tree unchanged. `error` is written only on failure.
    pt::ptree parsed;
    if (!reader.Document(&parsed)) {
        *error = reader.Error();
        return false;
    }
    tree->swap(parsed);
    return true;
}

std::string WriteXmlTree(const pt::ptree& tree) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // Level -1 puts the root's children at level 0, without indentation, and leaves the empty tag
    // unused.
    WriteElement({}, tree, -1, &out);
    return out;
}

}  // namespace lm
