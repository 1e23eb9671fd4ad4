/*
 * Connects a running script to the command handlers: the script's call arrives as a HostArgument,
 * is reduced to a NamedCommand and goes to the first handler that accepts it. Problems either
 * become a warning with a null reply or are thrown.
 */
#include "net/scripts/ScriptCommandProxy.h"

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "net/scripts/DynamicScriptEngineException.h"

namespace corvalin {

void ScriptCommandProxy::Publish() {
    // The callback holds the bare this pointer, so the proxy must outlive its use by the
    // interpreter.
    _interpreter.SetHostObject(OBJECT_NAME, METHOD_NAME,
                               [this](const engine::HostArgument& command) { return Execute(command); });
}

void ScriptCommandProxy::Warn(std::string text) {
    if (_warnings.size() < MAX_WARNINGS) _warnings.push_back(std::move(text));
}

std::optional<std::string> ScriptCommandProxy::Execute(const engine::HostArgument& command) {
    if (command.isNullOrUndefined) {
        Warn("Global.execute called with null as argument");
        return std::nullopt;
    }
    if (!command.json || command.json->empty()) {
        Warn("JS object " + engine::Clip(command.text) + " cannot be transformed to JSON object");
        return std::nullopt;
    }
    if (!command.isObject || !command.hasOwnName) throw DynamicScriptEngineException("Command is malformed");

    NamedCommand named;
    // An own name that is null passes the check above but leaves named.name absent.
    engine::JSONNode name = engine::JSONNode::Parse(*command.json)["name"];
    if (!name.IsMissing() && !name.IsNull()) named.name = name.Value();
    for (const auto& handler : _handlers) {
        if (handler && handler->CanHandle(named)) return handler->Handle(*command.json, _interpreter.TimeLeft());
    }
    Warn("No command found to handle " + engine::Clip(*command.json));
    return std::nullopt;
}

}  // namespace corvalin
