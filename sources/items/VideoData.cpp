/*
 * Applies the shared scheme-id rule to a plain record, changing type and id only once the split
 * has succeeded.
 */
#include "sources/items/VideoData.h"

#include "sources/items/SchemeId.h"

namespace corvalin {

std::string VideoData::schemeId() const {
    return SchemeId::Compose(type, id);
}

void VideoData::SetSchemeId(const std::optional<std::string>& value) {
    auto [newType, newId] = SchemeId::Split(value);
    type = std::move(newType);
    id = std::move(newId);
}

}  // namespace corvalin
