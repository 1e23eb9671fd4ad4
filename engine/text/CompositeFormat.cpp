/*
 * Hands composite formatting and the conversion of double and float values to the functions in
 * engine::text, adding no rules of its own.
 */
#include "engine/text/CompositeFormat.h"

#include "engine/text/Format.h"

namespace engine {

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& arguments) {
    return text::FormatWith(format, arguments);
}

std::string CompositeFormat::ToText(double value) { return text::ToInvariantString(value); }

std::string CompositeFormat::ToText(float value) { return text::ToInvariantString(value); }

}  // namespace engine
