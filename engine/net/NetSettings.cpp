/*
 * Keeps one process-wide set of limits behind a mutex and copies it in and out whole, so no reader
 * sees a half-written set.
 */
#include "engine/net/NetSettings.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {
std::mutex g_lock;
NetSettings& Stored() {
    static NetSettings settings;
    return settings;
}
}  // namespace

long NetSettings::TotalTimeoutMs(TransferKind kind) const {
    // A configured 0 or negative limit becomes 1 ms.
    return std::max(1L, kind == TransferKind::LargeMedia ? mediaTotalTimeoutMs : apiTotalTimeoutMs);
}

NetSettings NetSettings::Current() {
    std::lock_guard<std::mutex> lock(g_lock);
    return Stored();
}

void NetSettings::Set(const NetSettings& settings) {
    std::lock_guard<std::mutex> lock(g_lock);
    Stored() = settings;
}

}  // namespace engine
