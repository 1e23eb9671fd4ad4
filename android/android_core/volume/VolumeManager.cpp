/*
 * Holds one volume value behind a lock and offers it to Java through two static methods that share
 * the state. Setting it from Java also raises a call counter, which a direct SetVolume does not.
 */
#include "android/android_core/volume/VolumeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

float VolumeManager::State::Volume() const {
    std::lock_guard guard(_lock);
    return _volume;
}

void VolumeManager::State::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    std::lock_guard guard(_lock);
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

int VolumeManager::State::SetCalls() const {
    std::lock_guard guard(_lock);
    return _setCalls;
}

void VolumeManager::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .StaticMethod("getVolume", [state] { return state->Volume(); })
        .StaticMethod("setVolume", [state](float volume) {
            {
                // The lock has a scope of its own because SetVolume takes the same non-recursive
                // mutex. A NaN still counts as a call.
                std::lock_guard guard(state->_lock);
                ++state->_setCalls;
            }
            state->SetVolume(volume);
        });
}

}  // namespace android_side
