// The engine's own error for misuse of an engine object, such as reading the pixels of a texture that
// is no longer readable. Any thread: a plain value.
#pragma once

#include "engine/kernel/Exceptions.h"

namespace engine {

class EngineException : public Exception {
public:
    explicit EngineException(std::string message, std::exception_ptr inner = nullptr)
        : Exception(std::move(message), inner) {}
    std::string TypeName() const override { return "Engine.EngineException"; }
};

}  // namespace engine
