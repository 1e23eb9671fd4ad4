#include "engine/net/NetSettings.h"

#include <mutex>

namespace engine {
namespace {
std::mutex g_lock;
NetSettings& Stored() {
    static NetSettings settings;
    return settings;
}
}  // namespace

NetSettings NetSettings::Current() {
    std::lock_guard<std::mutex> lock(g_lock);
    return Stored();
}

void NetSettings::Set(const NetSettings& settings) {
    std::lock_guard<std::mutex> lock(g_lock);
    Stored() = settings;
}

}  // namespace engine
