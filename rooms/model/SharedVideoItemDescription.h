// A video of a room's queue: an online video named by its source type and the source's own id,
// compared by value so the queue can find, refuse or remove a video another member names again.
// Its type and id are its own storage; the inherited ones stay unset. The player and tiles use an
// online item made from it (RemoteVideoItemDescription's converting constructor).
// Main thread (shared app state).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class SharedVideoItemDescription : public RemoteVideoItemDescription {
public:
    SharedVideoItemDescription() = default;

    // Exactly the same run-time class, and equal type and id.
    bool Equals(const VideoItemDescription* other) const override;
    bool Equals(const SharedVideoItemDescription* other) const;
    // (hash of type, 0 when empty) * 397 ^ (hash of id, 0 when empty), in wrapping 32-bit arithmetic,
    // with 32-bit FNV-1a as the string hash.
    std::int32_t GetHashCode() const;

    // "type:id", with "unknown" for an empty type; computed, no storage of its own.
    std::string schemeId() const;
    // The split rule of the online item; a value without a colon throws
    // engine::ArgumentOutOfRangeException and changes nothing.
    void SetSchemeId(const std::optional<std::string>& value);

    std::string type;
    std::string id;
};

}  // namespace corvalin
