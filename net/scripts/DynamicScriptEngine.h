// The script runner of the video sources: each run publishes a fresh "Global" over the handler
// list, runs the script's source, calls its entry function with the parameter object and returns
// the result as JSON text. Script errors read "Line N, Column 0: message" (the interpreter keeps no
// columns); a failure of "Global" or of a handler, or a time or memory limit, ends the run with its
// message alone. The run's limits are ScriptSettings' at its start.
// Any worker thread, several runs at once: the handler list is fixed at construction.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/scripts/IDynamicScriptCommandHandler.h"
#include "net/scripts/IDynamicScriptEngine.h"

namespace corvalin {

class DynamicScriptEngine : public IDynamicScriptEngine {
public:
    using Handlers = std::vector<std::shared_ptr<IDynamicScriptCommandHandler>>;

    // Throws engine::ArgumentNullException naming "commandHandlers" for an absent list.
    explicit DynamicScriptEngine(std::shared_ptr<const Handlers> commandHandlers);

    std::shared_ptr<ScriptExecResult> Exec(const ScriptCommand& script, const ScriptParameters& parameters) override;
    std::shared_ptr<ScriptExecResult> Exec(engine::ScriptHeap& interpreter, const ScriptCommand& script,
                                           const engine::ScriptHeap::Object& paramsObject) override;

    // A parameter object from (name, JSON text) pairs, each parsed by the interpreter's JSON parser
    // (a text that is not JSON throws engine::ScriptException with the parser's error).
    static engine::ScriptHeap::Object GetParamsFromHumanWrittenJson(
        engine::ScriptHeap& interpreter, const std::vector<std::pair<std::string, std::string>>& pairs);
    // The same from values, each written as JSON text first.
    static engine::ScriptHeap::Object GetParamsFromDictionary(engine::ScriptHeap& interpreter,
                                                              const ScriptParameters& parameters);

private:
    std::shared_ptr<const Handlers> _handlers;
};

}  // namespace corvalin
