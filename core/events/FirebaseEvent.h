// Bus message of the remote-configuration bridge: one parameter's name and value (a default read
// from the app's resources, or a value the remote configuration delivered).
// Any thread: a plain value, copied for each handler.
#pragma once

#include <string>
#include <utility>

namespace corvalin {

struct FirebaseEvent {
    FirebaseEvent() = default;
    FirebaseEvent(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}

    std::string Name;
    std::string Value;
};

}  // namespace corvalin
