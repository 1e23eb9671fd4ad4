// The lightweight JSON node reader: a handle to one node of a parsed JSON tree. Indexing a missing
// key or index gives the "missing" node, which reads as missing at every further step, so chains like
// node["a"]["b"][0] never fail. Handles share the tree they come from.
// Any thread, but one tree is not synchronised: don't share a tree between threads while writing it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class JSONNodeType { Missing, Null, String, Number, Boolean, Array, Object };

class JSONNode {
public:
    // The missing node.
    JSONNode() = default;
    // A new tree holding a copy of `value`.
    explicit JSONNode(nlohmann::json value);

    // Deepest nesting of arrays and objects a parsed text may have (512 by default, at least 1):
    // deeper texts are refused, so that walking or writing a parsed tree never runs out of stack.
    // Any thread; a change applies to parses started afterwards.
    static void SetMaxDepth(int depth);
    static int maxDepth();

    // Parses a JSON text; throws engine::FormatException (its message cut to 1 KiB) on bad text.
    // One value with white space around it and nothing else: text after the value (a NUL byte
    // included) and nesting deeper than maxDepth() are refused like any other syntax error.
    static JSONNode Parse(std::string_view text);
    static std::optional<JSONNode> TryParse(std::string_view text) noexcept;
    // The same strict parse into a plain value, for readers that keep nlohmann values (JsonFieldSet,
    // asset packs); nothing, with the reason in *error when given, for bad text. `maxNesting` above 0
    // replaces maxDepth() for this parse (a reader with a tighter limit of its own). Never throws.
    static std::optional<nlohmann::json> ParseValue(std::string_view text, std::string* error = nullptr,
                                                    int maxNesting = 0) noexcept;
    static JSONNode NewObject() { return JSONNode(nlohmann::json::object()); }
    static JSONNode NewArray() { return JSONNode(nlohmann::json::array()); }

    JSONNodeType Tag() const;
    bool IsMissing() const { return _node == nullptr; }
    bool IsNull() const { return Tag() == JSONNodeType::Null; }
    bool IsString() const { return Tag() == JSONNodeType::String; }
    bool IsNumber() const { return Tag() == JSONNodeType::Number; }
    bool IsBoolean() const { return Tag() == JSONNodeType::Boolean; }
    bool IsArray() const { return Tag() == JSONNodeType::Array; }
    bool IsObject() const { return Tag() == JSONNodeType::Object; }

    JSONNode operator[](std::string_view key) const;
    JSONNode operator[](std::size_t index) const;
    JSONNode operator[](int index) const { return index < 0 ? JSONNode() : (*this)[static_cast<std::size_t>(index)]; }
    bool HasKey(std::string_view key) const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Count() const;
    std::vector<std::string> Keys() const;
    std::vector<JSONNode> Children() const;

    // The node's text value: a string's characters, a number's shortest invariant text ("5", "2.5"),
    // "true"/"false", "null" for JSON null, "" for missing nodes, arrays and objects.
    std::string Value() const;
    double AsDouble() const;  // numbers; strings holding a number; else 0
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    bool AsBool() const;  // booleans; "true" (any case) strings; non-zero numbers

    // Compact JSON text ("" for the missing node).
    std::string ToString() const;
    std::string ToPrettyString() const;

    // Writing: sets a member of an object (turning a null node into an object) or appends to an array.
    void Set(std::string_view key, const nlohmann::json& value);
    void Add(const nlohmann::json& value);

    // The underlying value (null for the missing node).
    const nlohmann::json* raw() const { return _node; }

    // Invariant text of a number as the reader shows it.
    static std::string NumberText(double value);

private:
    JSONNode(std::shared_ptr<nlohmann::json> root, nlohmann::json* node) : _root(std::move(root)), _node(node) {}
    std::shared_ptr<nlohmann::json> _root;
    nlohmann::json* _node = nullptr;
};

}  // namespace engine
