#include "rooms/model/SharedVideoItemDescription.h"

#include <typeinfo>

#include "sources/items/SchemeId.h"

namespace corvalin {
namespace {

// 32-bit FNV-1a over the text's UTF-8 bytes: the same on every platform and run, so a room's members
// agree on an item's hash. An empty text stands for an absent one and hashes to 0.
std::uint32_t HashOf(const std::string& text) {
    if (text.empty()) return 0u;
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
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
