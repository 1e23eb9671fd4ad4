// The "name" of a command object a script hands to "Global", as the handlers see it; absent when the
// command's name is null. Any thread: a plain value.
#pragma once

#include <optional>
#include <string>

namespace corvalin {

struct NamedCommand {
    std::optional<std::string> name;
};

}  // namespace corvalin
