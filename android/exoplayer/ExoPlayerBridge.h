// Stand-in of com.corvalin.exoplayer.ExoPlayerBridge, the streaming video back end, decoding for
// real through the shared FFmpeg core (MediaDecoder). Constructed with (texture pool,
// ITextureIdListenerWrapperProxy, ExoPlayerBridgeListener): on its own thread it announces its
// surface (ready(id)) and reports onSurfaceSet().
//
// playHLS/switchHLS(url, w, h) start an HLS stream, playComposite/switchComposite(video, audio, w, h)
// a video with a separate sound; the switch forms keep the position (and the play state). Remote
// addresses only: anything but http(s), also inside a playlist or a redirect, is onError and never
// opened. w x h sizes the surface (the picture's size when either is not positive). Each started
// stream ends in exactly one of: onPlayerReady (first picture shown, length known; before it
// onVideoPrepared, after it onLoadingChanged(false)), or onLoadingChanged(false) then onError(text).
// A stream replaced by another before either reports nothing more. Speed 1, pitch 1 and repeat off
// are reported once, at the first prepare; there is no shuffle and no advert. An encrypted stream
// whose key system FFmpeg cannot play is onError "DRM not supported: ...".
//
// The position moves with the media clock (MediaLibrary::Advance); getIsBuffering while the clock
// is starved; at the end it is not playing. setTime(ms) seeks, then onSeekProcessed. destroyExoPlayer
// stops decoding at once, gives the surface up and calls recycle().
// Threads: methods from any thread; listener calls on the player's thread, in order.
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

class ExoPlayerBridge : public engine::java::HostObject, public ClockedPlayer {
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
    // Test hooks: the address of the stream now playing; the decoder's consumed audio samples;
    // blocks until posted listener calls have run.
    std::string CurrentAddress();
    std::int64_t ConsumedSamples();
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media);

private:
    void Start(std::string video, std::string audio, std::int32_t width, std::int32_t height, bool keepPosition);
    std::shared_ptr<MediaDecoder> Decoder();
    // Posts a listener call of stream `generation`; dropped once another stream started.
    void Report(std::uint64_t generation, std::function<void()> call);

    std::shared_ptr<MediaLibrary> _media;
    engine::java::JavaObject _listener;
    JavaThread _thread{"ExoPlayerBridge"};
    PlayerSurface _surface;
    std::mutex _lock;
    std::shared_ptr<MediaDecoder> _decoder;
    std::string _address;
    std::uint64_t _generation = 0;
    std::int64_t _lastPosition = 0;
    bool _playWhenReady = true;
    bool _parametersReported = false;
    bool _destroyed = false;
};

}  // namespace android_side
