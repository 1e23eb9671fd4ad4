// An argument-out-of-range error that names the parameter, as the managed runtime's
// ArgumentOutOfRangeException(paramName, message) does: the type name is
// "System.ArgumentOutOfRangeException" and the message ends with a line "Parameter name: <name>".
// Any thread: a plain value.
#pragma once

#include <string>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

class ArgumentOutOfRangeError : public engine::ArgumentOutOfRangeException {
public:
    explicit ArgumentOutOfRangeError(std::string paramName,
                                     const std::string& message = engine::ArgumentOutOfRangeException::DefaultMessage())
        : engine::ArgumentOutOfRangeException(message + "\nParameter name: " + paramName),
          _paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace corvalin
