// Making slices, and turning slices of bytes or texts into text. Any thread (pure functions).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ArraySlice.h"

namespace corvalin {

class SliceExtensions {
public:
    // A new slice by ArraySlice's constructor rules.
    template <typename T>
    static ArraySlice<T> Slice(std::shared_ptr<const std::vector<T>> array, std::int32_t startId,
                               std::int32_t length) {
        return ArraySlice<T>(std::move(array), startId, length);
    }

    // One character per byte, the character's code being the byte's value (0 to 255), written as
    // UTF-8. Returns the builder.
    static std::string& AppendSlice(std::string& builder, const ArraySlice<std::uint8_t>& bytes);
    // The texts in order, with the separator between two texts when it is not empty. Returns the
    // builder.
    static std::string& AppendSlice(std::string& builder, const ArraySlice<std::string>& texts,
                                    const std::string& separator);

    static std::string AsString(const ArraySlice<std::uint8_t>& bytes);
    static std::string Join(const ArraySlice<std::string>& texts, const std::string& separator);
};

}  // namespace corvalin
