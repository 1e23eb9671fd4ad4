// The identity text of an online video, "type:id": the source type ("unknown" when empty) and the
// source's own id. Shared by every item kind that carries one. Any thread: pure functions.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace corvalin::SchemeId {

// "{type or unknown}:{id}".
std::string Compose(const std::string& type, const std::string& id);
// The first piece before a colon and the second (further pieces dropped). Throws
// engine::ArgumentOutOfRangeException for an absent or empty value or one without a colon.
std::pair<std::string, std::string> Split(const std::optional<std::string>& value);

}  // namespace corvalin::SchemeId
