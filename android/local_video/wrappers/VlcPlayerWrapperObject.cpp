/*
 * Plays one local file at a time by handing the work to a MediaDecoder that is replaced for each
 * new file. The control methods fetch the current decoder under the lock and then call it without
 * the lock; with no file open they do nothing or return 0 or false. The decoder calls back for a
 * surface of the picture's size and for failures. Release() is final: it drops the decoder and the
 * surface, and later requests to play a file are ignored.
 */
#include "android/local_video/wrappers/VlcPlayerWrapperObject.h"

#include "android/media/MediaAddress.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/kernel/Debug.h"

namespace android_side {

using engine::java::JavaObject;

// The surface is given the player's thread, which is why _thread has to be declared, and so
// constructed, before _surface.
VlcPlayerWrapperObject::VlcPlayerWrapperObject(std::shared_ptr<MediaLibrary> media, JavaObject pool,
                                               JavaObject textureListener)
    : HostObject(kClassName), _media(std::move(media)), _surface(pool, std::move(textureListener), _thread) {}

VlcPlayerWrapperObject::~VlcPlayerWrapperObject() {
    // The decoder goes first, since its events refer to this object.
    if (auto decoder = Decoder()) decoder->Stop();
    _thread.Stop();
}

// Returns a shared copy, so the decoder stays alive during the caller's use even if another thread
// replaces or releases it meanwhile.
std::shared_ptr<MediaDecoder> VlcPlayerWrapperObject::Decoder() {
    std::lock_guard guard(_lock);
    return _decoder;
}

// Not remembered when no file is open: a play() before playCurrentFile() has no effect.
void VlcPlayerWrapperObject::Play() {
    if (auto decoder = Decoder()) decoder->SetPlaying(true);
}

void VlcPlayerWrapperObject::Pause() {
    if (auto decoder = Decoder()) decoder->SetPlaying(false);
}

bool VlcPlayerWrapperObject::Playing() {
    auto decoder = Decoder();
    return decoder && decoder->Playing();
}

std::int64_t VlcPlayerWrapperObject::Duration() {
    auto decoder = Decoder();
    return decoder ? decoder->Length() : 0;
}

std::int64_t VlcPlayerWrapperObject::Position() {
    auto decoder = Decoder();
    return decoder ? decoder->Position() : 0;
}

void VlcPlayerWrapperObject::SetPosition(std::int64_t position) {
    if (auto decoder = Decoder()) decoder->Seek(position);
}

void VlcPlayerWrapperObject::PlayCurrentFile(std::string filePath, bool) {
    std::shared_ptr<MediaDecoder> old;
    {
        std::lock_guard guard(_lock);
        if (_released) return;
        old = std::move(_decoder);
        // Cleared before the new decoder exists, so a failure it reports early is not wiped out
        // afterwards.
        _failed = false;
    }
    // Stopped outside the lock, because the failed event takes the same lock.
    if (old) old->Stop();
    MediaDecoder::Source source;
    source.video = MediaAddress::FileAddress(filePath);
    source.protocols = MediaAddress::FILE_PROTOCOLS;
    source.connectTimeoutMs = _media->ConnectTimeoutMs();
    source.readTimeoutMs = _media->ReadTimeoutMs();
    MediaDecoder::Events events;
    events.surfaceFor = [this](int width, int height) { return _surface.Sized(width, height); };
    events.failed = [this](const std::string& text) {
        {
            std::lock_guard guard(_lock);
            _failed = true;
        }
        engine::Debug::LogWarning("VlcPlayer: " + text);
    };
    auto decoder = std::make_shared<MediaDecoder>(std::move(source), std::move(events));
    std::lock_guard guard(_lock);
    _decoder = std::move(decoder);
}

void VlcPlayerWrapperObject::Release() {
    std::shared_ptr<MediaDecoder> decoder;
    {
        std::lock_guard guard(_lock);
        // The flag lets only the first call through, so the surface is given up once.
        if (_released) return;
        _released = true;
        decoder = std::move(_decoder);
    }
    if (decoder) decoder->Stop();
    _surface.Release();
}

void VlcPlayerWrapperObject::Advance(std::int64_t ms) {
    if (auto decoder = Decoder()) decoder->Advance(ms);
}

bool VlcPlayerWrapperObject::Settled() {
    std::lock_guard guard(_lock);
    // A failed file counts as settled too, so that waiting for a first picture that will not come
    // can end. With no file opened yet the answer is false.
    return _failed || (_decoder && _decoder->Prepared());
}

void VlcPlayerWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media) {
    using Self = VlcPlayerWrapperObject;
    runtime.Register(kClassName)
        .Constructor([media](JavaObject pool, JavaObject textureListener) {
            auto player = std::make_shared<Self>(media, pool, textureListener);
            media->Track(player);
            return player;
        })
        .Method("play", &Self::Play)
        .Method("pause", &Self::Pause)
        .Method("playing", &Self::Playing)
        .Method("duration", &Self::Duration)
        .Method("position", &Self::Position)
        .Method("setPosition", &Self::SetPosition)
        .Method("playCurrentFile", &Self::PlayCurrentFile)
        .Method("release", &Self::Release);
}

}  // namespace android_side
