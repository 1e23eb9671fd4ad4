/*
 * Plays one address through MediaDecoder for the engine. The constructor picks the address form
 * and protocol list, then passes two callbacks: one makes the surface in the pool and stores its
 * name for PictureName, the other logs failures.
 */
#include "android/media/EngineVideoDecoder.h"

#include <algorithm>
#include <utility>

#include "android/media/FfmpegHandles.h"
#include "android/media/MediaAddress.h"
#include "engine/kernel/Debug.h"

namespace android_side {

EngineVideoDecoder::EngineVideoDecoder(const std::string& url, const MediaLibrary& media) {
    MediaDecoder::Source source;
    if (MediaAddress::IsRemote(url)) {
        source.video = url;
        source.protocols = MediaAddress::REMOTE_PROTOCOLS;
    } else {
        source.video = MediaAddress::FileAddress(url);
        source.protocols = MediaAddress::FILE_PROTOCOLS;
    }
    source.playWhenReady = false;
    source.connectTimeoutMs = media.ConnectTimeoutMs();
    source.readTimeoutMs = media.ReadTimeoutMs();
    MediaDecoder::Events events;
    // The pool and the name outlive the decoder's threads (members declared before it). A picture
    // larger than a surface may be is scaled down to it.
    events.surfaceFor = [pool = _pool.get(), name = &_pictureName](int width, int height) {
        // Keeps both sides between 1 and 8192: a width of 10000 gives 8192.
        auto surface = pool->CreateSurface(std::clamp(width, 1, ffmpeg::MAX_PICTURE_SIDE),
                                           std::clamp(height, 1, ffmpeg::MAX_PICTURE_SIDE));
        // Written on a decoder thread and read by PictureName; it is 0 until the first picture.
        name->store(surface->Name());
        return surface;
    };
    events.failed = [](const std::string& text) { engine::Debug::LogWarning("VideoPlayer: " + text); };
    _decoder = std::make_unique<MediaDecoder>(std::move(source), std::move(events));
}

// The callbacks hold raw pointers into this object, so the decoder is stopped before the members
// go.
EngineVideoDecoder::~EngineVideoDecoder() { _decoder->Stop(); }

engine::VideoDecoderFactory EngineVideoDecoder::Factory(std::shared_ptr<MediaLibrary> media) {
    return [media = std::move(media)](const std::string& url) -> std::shared_ptr<engine::IVideoDecoder> {
        return std::make_shared<EngineVideoDecoder>(url, *media);
    };
}

}  // namespace android_side
