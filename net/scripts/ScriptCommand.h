// A script to run: its source text and the name of its entry function. A plain value; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvalin {

class ScriptCommand {
public:
    // Throws engine::ArgumentNullException naming "content", else "functionName", for an absent one.
    ScriptCommand(std::optional<std::string> content, std::optional<std::string> functionName);

    // From the JSON members "script" (the source) and "name" (the entry function); a text that is
    // not a JSON object throws engine::FormatException, a missing member fails as the constructor.
    static ScriptCommand Parse(std::string_view json);

    const std::string& Content() const { return _content; }
    const std::string& FunctionName() const { return _functionName; }

private:
    std::string _content;
    std::string _functionName;
};

}  // namespace corvalin
