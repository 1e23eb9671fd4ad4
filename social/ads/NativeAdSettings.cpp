/*
 * Keeps one process-wide settings value behind a mutex: Set replaces it whole and Current hands
 * out a copy, so no reader sees a half-written one.
 */
#include "social/ads/NativeAdSettings.h"

#include <mutex>

#include "engine/kernel/SecretMask.h"

namespace corvalin {
namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

NativeAdSettings& Stored() {
    static NativeAdSettings settings;
    return settings;
}

}  // namespace

NativeAdSettings NativeAdSettings::Current() {
    std::lock_guard<std::mutex> guard(Lock());
    return Stored();
}

void NativeAdSettings::Set(const NativeAdSettings& settings) {
    // Masked before they are stored, so Current cannot hand out a new value that the log would
    // still print.
    engine::SecretMask::Set("NativeAdEventData0", settings.eventData0);
    engine::SecretMask::Set("NativeAdEventData1", settings.eventData1);
    std::lock_guard<std::mutex> guard(Lock());
    Stored() = settings;
}

}  // namespace corvalin
