// Stand-in of com.corvalin.local_video.wrappers.VlcPlayerWrapperObject, the local-file video back
// end, decoding for real through the shared FFmpeg core (MediaDecoder). Constructed with (texture
// pool, ITextureIdListenerWrapperProxy); its surface is announced (ready(id)) on the player's own
// thread, again at the picture's size once a file is open.
//
// playCurrentFile(path, isHls) opens the path as a file, never as an address (isHls changes nothing
// for a file), and plays it from the start once its first picture is decoded. duration() is the
// file's length (0 until then), position() the media clock's position. Not playing at the end, nor
// after a file that cannot be opened or decoded, which is logged (the Java side's log).
// play, pause, setPosition(ms) (a seek); release() stops decoding, gives the surface up
// (recycle()); the object is not used after.
// Threads: methods from any thread; listener calls on the player's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "android/media/MediaDecoder.h"
#include "android/media/PlayerSurface.h"
#include "android/support/JavaThread.h"
#include "android/support/MediaLibrary.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class VlcPlayerWrapperObject : public engine::java::HostObject, public ClockedPlayer {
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
    // Test hooks: whether the open file has its first picture (or failed); posted calls have run.
    bool Settled();
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media);

private:
    std::shared_ptr<MediaDecoder> Decoder();

    std::shared_ptr<MediaLibrary> _media;
    JavaThread _thread{"VlcPlayer"};
    PlayerSurface _surface;
    std::mutex _lock;
    std::shared_ptr<MediaDecoder> _decoder;
    bool _failed = false;
    bool _released = false;
};

}  // namespace android_side
