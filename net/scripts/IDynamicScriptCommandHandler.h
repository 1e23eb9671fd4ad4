// One command that scripts may ask of the app through "Global.execute". Called on the script's own
// worker task, blocking it; a handler may serve several runs on different tasks at once.
#pragma once

#include <chrono>
#include <string>

#include "net/scripts/NamedCommand.h"

namespace corvalin {

class IDynamicScriptCommandHandler {
public:
    virtual ~IDynamicScriptCommandHandler() = default;
    // Whether this handler serves the command (names compare ignoring letter case).
    virtual bool CanHandle(const NamedCommand& command) const = 0;
    // Performs the command given as JSON text and returns the reply as JSON text. `timeLeft` is
    // what the run has left: work that waits (a download) must not wait longer. A throw ends the
    // run with the exception's message.
    virtual std::string Handle(const std::string& commandJson, std::chrono::milliseconds timeLeft) = 0;
};

}  // namespace corvalin
