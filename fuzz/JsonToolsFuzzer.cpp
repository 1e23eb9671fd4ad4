// JSON as the app reads it from servers: JSONNode's parse, every typed read of JSONNodeExtensions,
// the untyped table of Tools::FromJson written back by Tools::SerializeToJson, and the meta tags of
// Tools::GetVideoType. A parsed tree must write back to text that parses to the same text again.
#include <string>
#include <vector>

#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"
#include "engine/json/JSONNode.h"
#include "fuzz/FuzzSupport.h"

namespace {

using corvalin::JSONNodeExtensions;
using engine::JSONNode;

// Nothing here catches, so an exception from any reader ends the run as a finding. Every reader
// gets the same key whatever its value holds: for {"a":"x"} the text is also read as a number, a
// bool, an array and an object.
void ReadTyped(const JSONNode& object, const std::string& key) {
    (void)JSONNodeExtensions::OptString(object, key, "d");
    (void)JSONNodeExtensions::OptInt(object, key, 1);
    (void)JSONNodeExtensions::OptLong(object, key, 1);
    (void)JSONNodeExtensions::OptBool(object, key, true);
    (void)JSONNodeExtensions::OptArray(object, key);
    (void)JSONNodeExtensions::GetString(object, key);
    (void)JSONNodeExtensions::GetInt(object, key);
    (void)JSONNodeExtensions::GetLong(object, key);
    (void)JSONNodeExtensions::GetFloat(object, key);
    (void)JSONNodeExtensions::GetBool(object, key);
    (void)JSONNodeExtensions::ToStringArray(JSONNodeExtensions::GetJSONArray(object, key));
    (void)JSONNodeExtensions::GetJSONObject(object, key);
}

// Calls itself once per child, so stack use grows with the nesting of the parsed tree. For [[1],2]
// it runs four times: the outer array, [1], 1, then 2.
void Walk(const JSONNode& node) {
    (void)node.Value();
    (void)node.AsDouble();
    (void)node.AsFloat();
    (void)node.AsInt();
    (void)node.AsLong();
    (void)node.AsBool();
    if (node.IsObject()) {
        for (const std::string& key : node.Keys()) ReadTyped(node, key);
    }
    // An empty array gets here too, so the reads of the last node and of index 0 also run with no
    // element to find.
    if (node.IsArray()) {
        (void)JSONNodeExtensions::GetLastNode(node);
        (void)JSONNodeExtensions::GetJSONObject(node, std::size_t{0});
        bool panoramic = false;
        corvalin::SphericalType spherical{};
        (void)corvalin::Tools::GetVideoType(node, panoramic, spherical);
    }
    for (const JSONNode& child : node.Children()) Walk(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<JSONNode> node = JSONNode::TryParse(fuzzsupport::Text(data, size));
    if (!node) return 0;
    const std::string compact = node->ToString();
    // The comparison is between two writings, not with the input, whose spacing may differ from
    // what ToString gives. FuzzCheck aborts when the second parse fails, so the dereference after
    // it always has a value.
    std::optional<JSONNode> again = JSONNode::TryParse(compact);
    fuzzsupport::FuzzCheck(again.has_value(), "a parsed tree writes back to text that parses");
    fuzzsupport::FuzzCheck(again->ToString() == compact, "a parsed tree writes back to the same text");
    (void)node->ToPrettyString();
    Walk(*node);
    // A root that is an array or a plain value skips the table conversion.
    if (node->IsObject()) {
        corvalin::Table table = corvalin::Tools::FromJson(*node);
        (void)corvalin::Tools::SerializeToJson(table);
    }
    return 0;
}
