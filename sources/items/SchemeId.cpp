/*
 * Joins and splits the "type:id" text; the two are inverse as long as the type is not empty and
 * neither part contains a colon.
 */
#include "sources/items/SchemeId.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin::SchemeId {

std::string Compose(const std::string& type, const std::string& id) {
    return (type.empty() ? std::string("unknown") : type) + ":" + id;
}

std::pair<std::string, std::string> Split(const std::optional<std::string>& value) {
    if (!value || value->find(':') == std::string::npos) {
        throw engine::ArgumentOutOfRangeException("schemeId must hold the source type, ':' and the id (got \"" +
                                                  engine::Clip(value.value_or("null"), 128) + "\").");
    }
    std::size_t first = value->find(':');
    std::size_t second = value->find(':', first + 1);
    // For "youtube:abc:x" the colons are at 7 and 11, so the id takes 11 - 7 - 1 = 3 characters,
    // "abc". Without a second colon it runs to the end.
    std::string id = value->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return {value->substr(0, first), id};
}

}  // namespace corvalin::SchemeId
