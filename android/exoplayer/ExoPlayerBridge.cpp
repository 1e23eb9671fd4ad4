/*
 * Plays one stream at a time and reports its progress to a Java listener on the player's own
 * thread. Start takes the old decoder out, raises _generation and builds a new decoder, whose
 * events come back through Report. Report drops calls of a generation that is no longer current,
 * which silences replaced streams. _lock guards the shared state, but decoders are stopped and
 * listeners called outside it. After DestroyExoPlayer no stream can start.
 */
#include "android/exoplayer/ExoPlayerBridge.h"

#include "android/media/MediaAddress.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"
#include "engine/kernel/Debug.h"

namespace android_side {

using engine::java::JavaObject;

ExoPlayerBridge::ExoPlayerBridge(std::shared_ptr<MediaLibrary> media, JavaObject pool, JavaObject textureListener,
                                 JavaObject listener)
    : HostObject(kClassName),
      _media(std::move(media)),
      _listener(std::move(listener)),
      _surface(pool, std::move(textureListener), _thread) {
    // Posted directly and not through Report, because it belongs to no stream and must not be
    // dropped when one starts.
    _thread.Post([listener = _listener] { listener.Call("onSurfaceSet"); });
}

// Decoder events and queued reports hold a bare this, so the decoder and then the thread are
// stopped before the members go away.
ExoPlayerBridge::~ExoPlayerBridge() {
    std::shared_ptr<MediaDecoder> decoder;
    {
        std::lock_guard guard(_lock);
        decoder = std::move(_decoder);
    }
    if (decoder) decoder->Stop();
    _thread.Stop();
}

// Returns a shared copy, so the decoder stays alive for the caller even if another thread replaces
// it once the lock is released.
std::shared_ptr<MediaDecoder> ExoPlayerBridge::Decoder() {
    std::lock_guard guard(_lock);
    return _decoder;
}

bool ExoPlayerBridge::GetIsPlaying() {
    auto decoder = Decoder();
    return decoder && decoder->Playing();
}

void ExoPlayerBridge::SetIsPlaying(bool playing) {
    std::shared_ptr<MediaDecoder> decoder;
    {
        std::lock_guard guard(_lock);
        if (_destroyed) return;
        // Remembered even without a decoder, so that the next Start begins playing or paused
        // accordingly.
        _playWhenReady = playing;
        decoder = _decoder;
    }
    if (decoder) decoder->SetPlaying(playing);
}

// Reads under the lock because Start moves the decoder out and stores _lastPosition in one locked
// step; a reader sees either the old decoder or the saved position.
std::int64_t ExoPlayerBridge::GetCurrentTime() {
    std::lock_guard guard(_lock);
    return _decoder ? _decoder->Position() : _lastPosition;
}

std::int64_t ExoPlayerBridge::GetVideoLength() {
    auto decoder = Decoder();
    return decoder ? decoder->Length() : 0;
}

void ExoPlayerBridge::SetTime(std::int64_t position) {
    std::shared_ptr<MediaDecoder> decoder;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(_lock);
        if (_destroyed) return;
        decoder = _decoder;
        generation = _generation;
        // With no decoder the position is kept for a later switch: SetTime(5000) and then
        // SwitchHLS starts at 5000, while PlayHLS starts at 0. Negative values become 0.
        if (!decoder) _lastPosition = std::max<std::int64_t>(0, position);
    }
    if (decoder) {
        decoder->Seek(position);
    } else {
        // The listener gets its answer even when there is nothing to seek.
        Report(generation, [listener = _listener] { listener.Call("onSeekProcessed"); });
    }
}

bool ExoPlayerBridge::GetIsBuffering() {
    auto decoder = Decoder();
    return decoder && decoder->Buffering();
}

// The four forms below differ only in the last argument, which keeps the position, and in the
// audio address, where empty means no separate sound.
void ExoPlayerBridge::SwitchHLS(std::string url, std::int32_t width, std::int32_t height) {
    Start(std::move(url), "", width, height, true);
}
void ExoPlayerBridge::SwitchComposite(std::string videoUrl, std::string audioUrl, std::int32_t width,
                                      std::int32_t height) {
    Start(std::move(videoUrl), std::move(audioUrl), width, height, true);
}
void ExoPlayerBridge::PlayHLS(std::string url, std::int32_t width, std::int32_t height) {
    Start(std::move(url), "", width, height, false);
}
void ExoPlayerBridge::PlayComposite(std::string videoUrl, std::string audioUrl, std::int32_t width,
                                    std::int32_t height) {
    Start(std::move(videoUrl), std::move(audioUrl), width, height, false);
}

void ExoPlayerBridge::Report(std::uint64_t generation, std::function<void()> call) {
    _thread.Post([this, generation, call = std::move(call)] {
        {
            std::lock_guard guard(_lock);
            // Checked when the call runs, not when it is posted, so calls already queued for a
            // replaced stream are dropped too. The lock is released before the call, since a
            // listener that calls back into the player would otherwise deadlock.
            if (generation != _generation) return;
        }
        call();
    });
}

void ExoPlayerBridge::Start(std::string video, std::string audio, std::int32_t width, std::int32_t height,
                            bool keepPosition) {
    std::shared_ptr<MediaDecoder> old;
    std::uint64_t generation = 0;
    MediaDecoder::Source source;
    {
        std::lock_guard guard(_lock);
        if (_destroyed) throw engine::java::JavaException("java.lang.IllegalStateException", "player destroyed");
        old = std::move(_decoder);
        // A switch at 42000 ms starts the new stream at 42000; if no decoder exists, the saved
        // position is used.
        source.startMs = keepPosition ? (old ? old->Position() : _lastPosition) : 0;
        source.playWhenReady = _playWhenReady;
        _lastPosition = source.startMs;
        // Raised in the same locked step that removes the old decoder, so from here on its reports
        // are stale.
        generation = ++_generation;
        _address = video;
    }
    if (old) old->Stop();
    // Queued before the decoder exists, so it comes ahead of that stream's ready or error calls.
    Report(generation, [listener = _listener] { listener.Call("onLoadingChanged", true); });
    for (const std::string* address : {&video, &audio}) {
        // Only the audio address may be left out; an empty video address still goes through the
        // check.
        if (address->empty() && address == &audio) continue;
        if (!MediaAddress::IsRemote(*address)) {
            const std::string text = MediaAddress::NotAllowed(*address);
            // Both calls share one post, so the listener gets both or neither. No decoder is set
            // on this path, and GetCurrentTime goes on returning the start position.
            Report(generation, [listener = _listener, text] {
                listener.Call("onLoadingChanged", false);
                listener.Call("onError", text);
            });
            return;
        }
    }
    source.video = std::move(video);
    source.audio = std::move(audio);
    source.protocols = MediaAddress::REMOTE_PROTOCOLS;
    source.connectTimeoutMs = _media->ConnectTimeoutMs();
    source.readTimeoutMs = _media->ReadTimeoutMs();
    MediaDecoder::Events events;
    events.surfaceFor = [this, width, height](int pictureWidth, int pictureHeight) {
        // Both sizes must be positive: a request for 1280 x 0 uses the picture's own width and
        // height.
        const bool given = width > 0 && height > 0;
        return _surface.Sized(given ? width : pictureWidth, given ? height : pictureHeight);
    };
    events.ready = [this, generation](std::int64_t) {
        Report(generation, [this] {
            bool first = false;
            {
                std::lock_guard guard(_lock);
                // The flag belongs to the player, not the stream. It is set only when a report
                // really runs, so a dropped one leaves these calls to the next stream.
                first = !_parametersReported;
                _parametersReported = true;
            }
            if (first) {
                _listener.Call("onPlaybackParametersChanged", 1.0f, 1.0f, false);
                _listener.Call("onRepeatModeSetOff");
            }
            _listener.Call("onVideoPrepared");
            _listener.Call("onPlayerReady");
            _listener.Call("onLoadingChanged", false);
        });
    };
    events.failed = [this, generation](const std::string& text) {
        Report(generation, [listener = _listener, text] {
            listener.Call("onLoadingChanged", false);
            listener.Call("onError", text);
        });
    };
    events.seeked = [this, generation] {
        Report(generation, [listener = _listener] { listener.Call("onSeekProcessed"); });
    };
    auto decoder = std::make_shared<MediaDecoder>(std::move(source), std::move(events));
    {
        std::lock_guard guard(_lock);
        // The decoder was built without the lock, so another Start or a destroy may have come in
        // between. If this is stream 4 and _generation is now 5, the new decoder is not stored but
        // stopped below.
        if (generation == _generation && !_destroyed) {
            _decoder = decoder;
            return;
        }
    }
    decoder->Stop();
}

void ExoPlayerBridge::DestroyExoPlayer() {
    std::shared_ptr<MediaDecoder> decoder;
    {
        std::lock_guard guard(_lock);
        if (_destroyed) return;
        _destroyed = true;
        decoder = std::move(_decoder);
        // Saved so that GetCurrentTime still answers after the decoder is gone.
        if (decoder) _lastPosition = decoder->Position();
        // Drops the stream reports still in the queue.
        ++_generation;
    }
    if (decoder) decoder->Stop();
    // Comes after the decoder's stop, because the decoder asks for this surface through
    // surfaceFor.
    _surface.Release();
}

void ExoPlayerBridge::Advance(std::int64_t ms) {
    if (auto decoder = Decoder()) decoder->Advance(ms);
}

// Holds the last video address passed to Start, even if it was refused, and is kept after a
// destroy.
std::string ExoPlayerBridge::CurrentAddress() {
    std::lock_guard guard(_lock);
    return _address;
}

std::int64_t ExoPlayerBridge::ConsumedSamples() {
    auto decoder = Decoder();
    return decoder ? decoder->ConsumedSamples() : 0;
}

void ExoPlayerBridge::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media) {
    using Self = ExoPlayerBridge;
    // The constructor lambda holds its own reference to the media library, which therefore lives
    // as long as the registration. Each new player is passed to Track before Java receives it.
    runtime.Register(kClassName)
        .Constructor([media](JavaObject pool, JavaObject textureListener, JavaObject listener) {
            auto player = std::make_shared<Self>(media, pool, textureListener, listener);
            media->Track(player);
            return player;
        })
        .Method("getIsPlaying", &Self::GetIsPlaying)
        .Method("setIsPlaying", &Self::SetIsPlaying)
        .Method("getCurrentTime", &Self::GetCurrentTime)
        .Method("getVideoLength", &Self::GetVideoLength)
        .Method("setTime", &Self::SetTime)
        .Method("getIsBuffering", &Self::GetIsBuffering)
        .Method("switchHLS", &Self::SwitchHLS)
        .Method("switchComposite", &Self::SwitchComposite)
        .Method("playHLS", &Self::PlayHLS)
        .Method("playComposite", &Self::PlayComposite)
        .Method("destroyExoPlayer", &Self::DestroyExoPlayer);
}

}  // namespace android_side
