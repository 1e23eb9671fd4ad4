// The phone's media volume, 0 (silent) to 1 (full), for the player's volume control. Static facade
// over com.corvalin.android_core.volume.VolumeManager. Main thread only.
#pragma once

namespace corvalin {

class VolumeManager {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.android_core.volume.VolumeManager";

    static float GetVolume();
    static void SetVolume(float volume);
};

}  // namespace corvalin
