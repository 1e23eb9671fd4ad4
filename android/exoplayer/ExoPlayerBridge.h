// Stand-in of com.corvalin.exoplayer.ExoPlayerBridge, the streaming video back end, simulated:
// constructed with (texture pool, ITextureIdListenerWrapperProxy, ExoPlayerBridgeListener). On its
// own thread it makes its output texture in the pool, announces it (ready(id)) and reports
// onSurfaceSet(). playHLS/switchHLS(url, w, h) and playComposite/switchComposite(video, audio, w, h)
// start a stream: onLoadingChanged(true), then onError(text) for an address the media library
// fails, else onPlayerReady(); then onLoadingChanged(false). A started stream plays; the switch
// forms keep the position. The position moves with the media clock (MediaLibrary::Advance) up to
// the stream's length. setTime(ms) seeks (onSeekProcessed); destroyExoPlayer() gives the texture up
// (recycle()) and the player stops.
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

class ExoPlayerBridge : public engine::java::HostObject, public SimulatedPlayer {
public:
    static constexpr const char* kClassName = "com.corvalin.exoplayer.ExoPlayerBridge";
    static constexpr const char* kListenerInterface = "com.corvalin.exoplayer.ExoPlayerBridgeListener";

    ExoPlayerBridge(std::shared_ptr<MediaLibrary> media, engine::java::JavaObject pool,
                    engine::java::JavaObject textureListener, engine::java::JavaObject listener);
    ~ExoPlayerBridge() override;

    bool GetIsPlaying();
    void SetIsPlaying(bool playing);
    std::int64_t GetCurrentTime();
    std::int64_t GetVideoLength();
    void SetTime(std::int64_t position);
    bool GetIsBuffering();
    void SwitchHLS(std::string url, std::int32_t width, std::int32_t height);
    void SwitchComposite(std::string videoUrl, std::string audioUrl, std::int32_t width, std::int32_t height);
    void PlayHLS(std::string url, std::int32_t width, std::int32_t height);
    void PlayComposite(std::string videoUrl, std::string audioUrl, std::int32_t width, std::int32_t height);
    void DestroyExoPlayer();

    void Advance(std::int64_t ms) override;
    // The address of the stream now playing (tests).
    std::string CurrentAddress();
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media);

private:
    void Start(std::string address, bool keepPosition);

    std::shared_ptr<MediaLibrary> _media;
    engine::java::JavaObject _textureListener;
    engine::java::JavaObject _listener;
    std::mutex _lock;
    std::string _address;
    std::int64_t _position = 0;
    std::int64_t _length = 0;
    bool _playing = false;
    bool _ready = false;
    bool _destroyed = false;
    JavaThread _thread{"ExoPlayerBridge"};  // last: stopped first
};

}  // namespace android_side
