// Stand-in of com.corvalin.android_core.volume.VolumeManager: static getVolume() and
// setVolume(float), the media volume from 0 (silent) to 1 (full). Values outside are clamped, a NaN
// is ignored. Threads: any thread.
#pragma once

#include <memory>
#include <mutex>

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class VolumeManager {
public:
    static constexpr const char* kClassName = "com.corvalin.android_core.volume.VolumeManager";

    // The phone's media volume. Any thread.
    class State {
    public:
        float Volume() const;
        void SetVolume(float volume);
        int SetCalls() const;

    private:
        friend class VolumeManager;
        mutable std::mutex _lock;
        float _volume = 1.0f;
        int _setCalls = 0;
    };

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);
};

}  // namespace android_side
