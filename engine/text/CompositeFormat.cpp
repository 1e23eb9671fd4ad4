#include "engine/text/CompositeFormat.h"

#include <charconv>
#include <cmath>

#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {
[[noreturn]] void Malformed() { throw FormatException("Input string was not in a correct format."); }
}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            Malformed();
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) Malformed();
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec = item.substr(0, item.find(':'));
        std::string_view indexText = spec.substr(0, spec.find(','));
        std::size_t index = 0;
        auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (indexText.empty() || parsed.ec != std::errc() || parsed.ptr != indexText.data() + indexText.size()) {
            Malformed();
        }
        if (index >= arguments.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }
        std::string value = arguments[index];
        std::size_t comma = spec.find(',');
        if (comma != std::string_view::npos) {
            std::string_view alignText = spec.substr(comma + 1);
            int align = 0;
            bool left = !alignText.empty() && alignText.front() == '-';
            if (left) alignText.remove_prefix(1);
            auto a = std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
            if (alignText.empty() || a.ec != std::errc()) Malformed();
            if (static_cast<std::size_t>(align) > value.size()) {
                std::string pad(static_cast<std::size_t>(align) - value.size(), ' ');
                value = left ? value + pad : pad + value;
            }
        }
        out += value;
        i = close + 1;
    }
    return out;
}

std::string CompositeFormat::ToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CompositeFormat::ToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace engine
