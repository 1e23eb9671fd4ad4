// Runs fetcher scripts. Called on worker tasks, several at once; each run has an interpreter of
// its own. Never raises for what happens inside a run: the result says it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/script/ScriptHeap.h"
#include "net/scripts/ScriptCommand.h"
#include "net/scripts/ScriptExecResult.h"

namespace corvalin {

// The entry function's parameters by name: texts arrive as strings, numbers as numbers.
using ScriptParameters = std::map<std::string, nlohmann::json>;

class IDynamicScriptEngine {
public:
    virtual ~IDynamicScriptEngine() = default;
    // Leases an interpreter, builds the parameter object, runs and returns the interpreter (also
    // on failure). Raises only what fails before the run (building the parameter object).
    virtual std::shared_ptr<ScriptExecResult> Exec(const ScriptCommand& script, const ScriptParameters& parameters) = 0;
    // Runs in an interpreter the caller leased, with a parameter object of that interpreter.
    virtual std::shared_ptr<ScriptExecResult> Exec(engine::ScriptHeap& interpreter, const ScriptCommand& script,
                                                   const engine::ScriptHeap::Object& paramsObject) = 0;
};

}  // namespace corvalin
