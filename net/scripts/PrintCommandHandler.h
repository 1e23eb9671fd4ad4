// The "print" command: writes the body's text to the engine's debug log (cut to 1 KiB) and replies
// "{}". Registered with no engine; kept for scripts under development. Any thread.
#pragma once

#include "net/scripts/IDynamicScriptCommandHandler.h"

namespace corvalin {

class PrintCommandHandler : public IDynamicScriptCommandHandler {
public:
    static constexpr const char* NAME = "print";

    bool CanHandle(const NamedCommand& command) const override;
    std::string Handle(const std::string& commandJson, std::chrono::milliseconds timeLeft) override;
};

}  // namespace corvalin
