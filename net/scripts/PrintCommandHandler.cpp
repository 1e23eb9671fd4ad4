/*
 * Serves the "print" command by parsing its JSON and logging the text.
 */
#include "net/scripts/PrintCommandHandler.h"

#include "engine/json/JsonMapper.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/HttpHeaders.h"
#include "net/scripts/PrintCommandBody.h"

namespace corvalin {

bool PrintCommandHandler::CanHandle(const NamedCommand& command) const {
    // A nameless command is refused before the name is read; case is ignored.
    return command.name && engine::EqualsIgnoreCase(*command.name, NAME);
}

std::string PrintCommandHandler::Handle(const std::string& commandJson, std::chrono::milliseconds) {
    auto body = engine::JsonMapper::Parse<PrintCommandBody>(commandJson);
    // An absent text is logged as an empty one.
    engine::Debug::Log(engine::Clip(body->Text.value_or("")));
    return "{}";
}

}  // namespace corvalin
