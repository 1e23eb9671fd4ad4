/*
 * Takes a script from source to result object: parameter values become JSON text, then members of
 * an object inside an interpreter, where the source is evaluated and its entry function called.
 * Failures in that last stretch come back as an ErrorExecResult holding the source, while a
 * failure to build the parameters is thrown. Runs share nothing here but the handler list.
 */
#include "net/scripts/DynamicScriptEngine.h"

#include "engine/kernel/Exceptions.h"
#include "net/scripts/JSEngineWrapper.h"
#include "net/scripts/ScriptCommandProxy.h"
#include "net/scripts/ScriptSettings.h"

namespace corvalin {

DynamicScriptEngine::DynamicScriptEngine(std::shared_ptr<const Handlers> commandHandlers)
    : _handlers(std::move(commandHandlers)) {
    if (!_handlers) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: commandHandlers");
}

engine::ScriptHeap::Object DynamicScriptEngine::GetParamsFromHumanWrittenJson(
    engine::ScriptHeap& interpreter, const std::vector<std::pair<std::string, std::string>>& pairs) {
    engine::ScriptHeap::Object params = interpreter.NewObject();
    for (const auto& [name, json] : pairs) interpreter.SetMemberFromJson(params, name, json);
    return params;
}

engine::ScriptHeap::Object DynamicScriptEngine::GetParamsFromDictionary(engine::ScriptHeap& interpreter,
                                                                        const ScriptParameters& parameters) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // dump() writes a text with its quotes and a number bare, so "7" and 7 stay distinct for the
    // script. It throws on text that is not valid UTF-8.
    for (const auto& [name, value] : parameters) pairs.emplace_back(name, value.dump());
    return GetParamsFromHumanWrittenJson(interpreter, pairs);
}

std::shared_ptr<ScriptExecResult> DynamicScriptEngine::Exec(const ScriptCommand& script,
                                                            const ScriptParameters& parameters) {
    // Declared before params so that it is destroyed after it: the object belongs to this
    // interpreter and must not outlive the lease.
    std::unique_ptr<JSEngineWrapper> lease = JSEngineWrapper::Acquire();
    engine::ScriptHeap::Object params = GetParamsFromDictionary(lease->Wrapped(), parameters);
    return Exec(lease->Wrapped(), script, params);
}

std::shared_ptr<ScriptExecResult> DynamicScriptEngine::Exec(engine::ScriptHeap& interpreter,
                                                            const ScriptCommand& script,
                                                            const engine::ScriptHeap::Object& paramsObject) {
    engine::ScriptHeap::RunScope run(interpreter, ScriptSettings::Current().Limits());
    ScriptCommandProxy proxy(interpreter, *_handlers);
    try {
        // Publishing comes before Eval because the script's top-level code may already use
        // "Global"; Eval comes before CallGlobal because it defines the entry function.
        proxy.Publish();
        interpreter.Eval(script.Content());
        std::optional<std::string> result = interpreter.CallGlobal(script.FunctionName(), paramsObject);
        if (!result) {
            return std::make_shared<ErrorExecResult>(
                script.Content(), "The result of " + script.FunctionName() + " cannot be transformed to JSON");
        }
        return std::make_shared<SuccessExecResult>(std::move(*result), proxy.Warnings());
    } catch (const engine::ScriptException& error) {
        std::string message = error.Kind() == engine::ScriptFailureKind::Script
                                  ? "Line " + std::to_string(error.Line()) + ", Column 0: " + error.Message()
                                  : error.Message();
        return std::make_shared<ErrorExecResult>(script.Content(), engine::Clip(message));
    } catch (const std::exception&) {
        return std::make_shared<ErrorExecResult>(script.Content(), engine::Message(std::current_exception()));
    }
}

}  // namespace corvalin
