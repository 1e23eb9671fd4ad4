/*
 * Turns a JSON array into the floats of a direction, keeping an absent one (no value) apart from a
 * malformed one (an exception).
 */
#include "gallery/vimbla/VimblaJson.h"

#include <cmath>
#include <limits>

#include "engine/kernel/Exceptions.h"

namespace corvalin::VimblaJson {

std::optional<std::vector<float>> ReadPosition(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_array()) engine::detail::ThrowWrongKind("an array", value);
    std::vector<float> numbers;
    numbers.reserve(value.size());
    for (const auto& element : value) {
        if (!element.is_number()) engine::detail::ThrowWrongKind("a number", element);
        const double number = element.get<double>();
        // Compared as a double before narrowing: 1e39 fails here, since its cast to float would be
        // undefined.
        if (std::fabs(number) > std::numeric_limits<float>::max()) {
            throw engine::FormatException("Number " + element.dump() + " is out of range.");
        }
        numbers.push_back(static_cast<float>(number));
    }
    // Counted after every element is checked, so [1, "a"] throws while [1, 2] gives no value.
    if (numbers.size() < 3) return std::nullopt;
    return numbers;
}

}  // namespace corvalin::VimblaJson
