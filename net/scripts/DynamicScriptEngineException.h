// The failure of the script layer: a malformed command, an operation a fetcher does not have, or a
// failed script (then "SOURCE: ERROR", the source cut to 1 KiB). Any thread: a plain value.
#pragma once

#include "engine/kernel/Exceptions.h"

namespace corvalin {

class DynamicScriptEngineException : public engine::Exception {
public:
    DynamicScriptEngineException() : engine::Exception("") {}
    explicit DynamicScriptEngineException(std::string message, std::exception_ptr inner = nullptr)
        : engine::Exception(std::move(message), inner) {}
    explicit DynamicScriptEngineException(std::exception_ptr inner) : engine::Exception("", inner) {}
    std::string TypeName() const override { return "Networking.DynamicScripts.DynamicScriptEngineException"; }

    // The failure of the script `source` with `error`: the source cut to 1 KiB, ": " and the error.
    static DynamicScriptEngineException ForFailedScript(const std::string& source, const std::string& error) {
        return DynamicScriptEngineException(engine::Clip(source) + ": " + error);
    }
};

}  // namespace corvalin
