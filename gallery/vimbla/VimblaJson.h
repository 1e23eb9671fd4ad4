// Property readers shared by the photo-sharing service's records: the typed mapper's rules, except
// that JSON null leaves any field at its start value (the service writes null for values it has
// not got) and positions are read as arrays of single-precision numbers. Any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace corvalin::VimblaJson {

// Reads `member` by the mapper's rule for its type; null keeps the start value.
template <typename T, typename V>
typename engine::JsonProperties<T>::Reader Field(V T::*member) {
    return [member](const nlohmann::json& value, T& target, engine::JsonReader& reader) {
        if (value.is_null()) return;
        target.*member = engine::JsonValue<V>::Read(value, reader);
    };
}

// A direction as the service writes it: an array of numbers. Fewer than three numbers read as no
// position at all, so a direction is either whole or absent. A number outside the float range, or
// an element that is no number, fails the read.
std::optional<std::vector<float>> ReadPosition(const nlohmann::json& value);

template <typename T>
typename engine::JsonProperties<T>::Reader PositionField(std::optional<std::vector<float>> T::*member) {
    return [member](const nlohmann::json& value, T& target, engine::JsonReader&) {
        target.*member = ReadPosition(value);
    };
}

}  // namespace corvalin::VimblaJson
