// Stand-in of com.corvalin.local_video.wrappers.VlcPlayerWrapperObject, the local-file video back
// end, simulated: constructed with (texture pool, ITextureIdListenerWrapperProxy); its texture is
// announced (ready(id)) on the player's own thread. playCurrentFile(path, isHls) opens an existing
// file and plays it (length from an MP4 movie header, else the media library's length); a missing
// file does not play. play, pause, playing, duration, position, setPosition; the position moves
// with the media clock. release() gives the texture up (recycle()); the object is not used after.
// Threads: methods from any thread; callbacks on the player's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "android/support/JavaThread.h"
#include "android/support/MediaLibrary.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class VlcPlayerWrapperObject : public engine::java::HostObject, public SimulatedPlayer {
public:
    static constexpr const char* kClassName = "com.corvalin.local_video.wrappers.VlcPlayerWrapperObject";

    VlcPlayerWrapperObject(std::shared_ptr<MediaLibrary> media, engine::java::JavaObject pool,
                           engine::java::JavaObject textureListener);
    ~VlcPlayerWrapperObject() override;

    void Play();
    void Pause();
    bool Playing();
    std::int64_t Duration();
    std::int64_t Position();
    void SetPosition(std::int64_t position);
    void PlayCurrentFile(std::string filePath, bool isHls);
    void Release();

    void Advance(std::int64_t ms) override;
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media);

private:
    std::shared_ptr<MediaLibrary> _media;
    engine::java::JavaObject _textureListener;
    std::mutex _lock;
    bool _open = false;
    bool _playing = false;
    bool _released = false;
    std::int64_t _position = 0;
    std::int64_t _length = 0;
    JavaThread _thread{"VlcPlayer"};  // last: stopped first
};

}  // namespace android_side
