// How the server paces the native-advert offer. Sent back as read; nothing in the app acts on it.
// A plain value; any thread.
#pragma once

#include <cstdint>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

struct PublisingParameters {
    std::int32_t ImpressionsLimitPerDay = 0;
    std::int32_t ClicksLimitPerDay = 0;
    std::int32_t Weight = 0;
    std::int32_t Order = 0;

    // All four 0.
    static PublisingParameters EmptyParams() { return {}; }
    // Numbers only; anything else (a missing node included) reads 0.
    static PublisingParameters Parse(const engine::JSONNode& node);
    // The four members as numbers.
    Table Serialize() const;
};

}  // namespace corvalin
