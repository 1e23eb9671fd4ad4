/*
 * Checks that a script and its entry function are both present before a ScriptCommand exists,
 * whether they come from code or from JSON.
 */
#include "net/scripts/ScriptCommand.h"

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// Missing and null members both come back absent, so Parse leaves the refusal to the constructor:
// {"script": "x"} throws naming "functionName".
std::optional<std::string> TextMember(const engine::JSONNode& node, std::string_view name) {
    engine::JSONNode value = node[name];
    if (value.IsMissing() || value.IsNull()) return std::nullopt;
    return value.Value();
}

}  // namespace

ScriptCommand::ScriptCommand(std::optional<std::string> content, std::optional<std::string> functionName) {
    if (!content) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: content");
    if (!functionName) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: functionName");
    _content = std::move(*content);
    _functionName = std::move(*functionName);
}

ScriptCommand ScriptCommand::Parse(std::string_view json) {
    engine::JSONNode node = engine::JSONNode::Parse(json);
    if (!node.IsObject()) throw engine::FormatException("A script command is a JSON object.");
    return ScriptCommand(TextMember(node, "script"), TextMember(node, "name"));
}

}  // namespace corvalin
