// The property kinds of the fourth-generation records: an absent value is std::nullopt or nullptr,
// as a new record starts. Any thread: plain values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace corvalin::Data::V4::Generated {

using Text = std::optional<std::string>;
using TextArray = std::optional<std::vector<std::string>>;
template <typename R>
using RecordArray = std::optional<std::vector<std::shared_ptr<R>>>;
template <typename V>
using Dictionary = std::optional<std::map<std::string, V>>;

}  // namespace corvalin::Data::V4::Generated
