// Composite formatting as the managed runtime's string formatting does it: "{0}", "{1,-5}" ... take
// the arguments in order (a format specifier after ':' is accepted and ignored: arguments arrive as
// text already), "{{" and "}}" are literal braces. The facade over engine::text::Format (same rules,
// same invariant-culture numbers). Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class CompositeFormat {
public:
    // Throws engine::FormatException for a malformed format or an index beyond the arguments.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

    template <typename... Args>
    static std::string FormatValues(std::string_view format, const Args&... arguments) {
        return Format(format, std::vector<std::string>{ToText(arguments)...});
    }

    // Invariant-culture text of a value.
    static std::string ToText(const std::string& value) { return value; }
    static std::string ToText(std::string_view value) { return std::string(value); }
    static std::string ToText(const char* value) { return value ? value : ""; }
    static std::string ToText(bool value) { return value ? "True" : "False"; }
    static std::string ToText(double value);
    static std::string ToText(float value);
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    static std::string ToText(T value) {
        return std::to_string(value);
    }
};

}  // namespace engine
