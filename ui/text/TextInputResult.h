// The outcome of one text input request. Plain value, any thread.
#pragma once

#include <optional>
#include <string>

namespace corvalin {

struct TextInputResult {
    // The field's text at Submit; absent after Cancel.
    std::optional<std::string> Text;
    // At Submit, the selected reaction button's object name or "" for none; absent after Cancel.
    std::optional<std::string> Reaction;
    bool Canceled = false;
};

}  // namespace corvalin
