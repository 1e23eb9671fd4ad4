#include "rooms/model/SharedVideoItemDescription.h"

#include <functional>
#include <typeinfo>

#include "sources/items/SchemeId.h"

namespace corvalin {
namespace {

std::uint32_t HashOf(const std::string& text) {
    return text.empty() ? 0u : static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}

}  // namespace

bool SharedVideoItemDescription::Equals(const VideoItemDescription* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (typeid(*other) != typeid(*this)) return false;
    return Equals(static_cast<const SharedVideoItemDescription*>(other));
}

bool SharedVideoItemDescription::Equals(const SharedVideoItemDescription* other) const {
    if (!other) return false;
    if (other == this) return true;
    return type == other->type && id == other->id;
}

std::int32_t SharedVideoItemDescription::GetHashCode() const {
    return static_cast<std::int32_t>((HashOf(type) * 397u) ^ HashOf(id));
}

std::string SharedVideoItemDescription::schemeId() const {
    return SchemeId::Compose(type, id);
}

void SharedVideoItemDescription::SetSchemeId(const std::optional<std::string>& value) {
    auto [newType, newId] = SchemeId::Split(value);
    type = std::move(newType);
    id = std::move(newId);
}

}  // namespace corvalin
