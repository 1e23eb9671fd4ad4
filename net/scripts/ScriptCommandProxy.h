// The object a run publishes to its script as "Global": its one method "execute" hands command
// objects to the first handler that serves them and collects the run's warnings. One per run,
// used on the run's worker task only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/script/ScriptHeap.h"
#include "net/scripts/IDynamicScriptCommandHandler.h"

namespace corvalin {

class ScriptCommandProxy {
public:
    static constexpr const char* OBJECT_NAME = "Global";
    static constexpr const char* METHOD_NAME = "execute";
    // Warnings kept per run; a script that warns without end does not grow the list further.
    static constexpr std::size_t MAX_WARNINGS = 256;

    ScriptCommandProxy(engine::ScriptHeap& interpreter,
                       const std::vector<std::shared_ptr<IDynamicScriptCommandHandler>>& handlers)
        : _interpreter(interpreter), _handlers(handlers) {}

    // Publishes this proxy as the interpreter's "Global" for the current run.
    void Publish();

    // Global.execute(command): the reply as JSON text, or nothing for null. Throws
    // DynamicScriptEngineException "Command is malformed" for a value that is not an object with
    // an own "name", and whatever the handler throws.
    std::optional<std::string> Execute(const engine::HostArgument& command);

    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    void Warn(std::string text);

    engine::ScriptHeap& _interpreter;
    const std::vector<std::shared_ptr<IDynamicScriptCommandHandler>>& _handlers;
    std::vector<std::string> _warnings;
};

}  // namespace corvalin
