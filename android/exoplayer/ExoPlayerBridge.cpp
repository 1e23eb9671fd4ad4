#include "android/exoplayer/ExoPlayerBridge.h"

#include <algorithm>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaObject;

ExoPlayerBridge::ExoPlayerBridge(std::shared_ptr<MediaLibrary> media, JavaObject pool, JavaObject textureListener,
                                 JavaObject listener)
    : HostObject(kClassName),
      _media(std::move(media)),
      _textureListener(std::move(textureListener)),
      _listener(std::move(listener)) {
    std::int32_t texture = ExternalTexturesPoolWrapperObject::From(pool)->NewTexture();
    _thread.Post([this, texture] {
        _textureListener.Call("ready", texture);
        _listener.Call("onSurfaceSet");
    });
}

ExoPlayerBridge::~ExoPlayerBridge() { _thread.Stop(); }

bool ExoPlayerBridge::GetIsPlaying() {
    std::lock_guard guard(_lock);
    return _playing;
}

void ExoPlayerBridge::SetIsPlaying(bool playing) {
    std::lock_guard guard(_lock);
    _playing = playing && _ready && !_destroyed;
}

std::int64_t ExoPlayerBridge::GetCurrentTime() {
    std::lock_guard guard(_lock);
    return _position;
}

std::int64_t ExoPlayerBridge::GetVideoLength() {
    std::lock_guard guard(_lock);
    return _ready ? _length : 0;
}

void ExoPlayerBridge::SetTime(std::int64_t position) {
    {
        std::lock_guard guard(_lock);
        _position = std::clamp<std::int64_t>(position, 0, _length);
    }
    _thread.Post([this] { _listener.Call("onSeekProcessed"); });
}

bool ExoPlayerBridge::GetIsBuffering() { return GetIsPlaying() && _media->Buffering(); }

void ExoPlayerBridge::SwitchHLS(std::string url, std::int32_t, std::int32_t) { Start(std::move(url), true); }
void ExoPlayerBridge::SwitchComposite(std::string videoUrl, std::string, std::int32_t, std::int32_t) {
    Start(std::move(videoUrl), true);
}
void ExoPlayerBridge::PlayHLS(std::string url, std::int32_t, std::int32_t) { Start(std::move(url), false); }
void ExoPlayerBridge::PlayComposite(std::string videoUrl, std::string, std::int32_t, std::int32_t) {
    Start(std::move(videoUrl), false);
}

void ExoPlayerBridge::Start(std::string address, bool keepPosition) {
    const bool fails = _media->Fails(address);
    const std::int64_t length = _media->LengthOf(address);
    {
        std::lock_guard guard(_lock);
        if (_destroyed) throw engine::java::JavaException("java.lang.IllegalStateException", "player destroyed");
        _address = address;
        _length = length;
        _position = keepPosition ? std::min(_position, length) : 0;
        _ready = false;
        _playing = false;
    }
    _thread.Post([this, address, fails] {
        _listener.Call("onLoadingChanged", true);
        if (fails) {
            _listener.Call("onError", "Source error: unable to load " + address);
        } else {
            {
                std::lock_guard guard(_lock);
                _ready = true;
                _playing = true;
            }
            _listener.Call("onVideoPrepared");
            _listener.Call("onPlayerReady");
        }
        _listener.Call("onLoadingChanged", false);
    });
}

void ExoPlayerBridge::DestroyExoPlayer() {
    {
        std::lock_guard guard(_lock);
        if (_destroyed) return;
        _destroyed = true;
        _playing = false;
    }
    _thread.Post([this] { _textureListener.Call("recycle"); });
}

void ExoPlayerBridge::Advance(std::int64_t ms) {
    std::lock_guard guard(_lock);
    if (!_playing) return;
    _position = std::min(_position + ms, _length);
    if (_position >= _length) _playing = false;
}

std::string ExoPlayerBridge::CurrentAddress() {
    std::lock_guard guard(_lock);
    return _address;
}

void ExoPlayerBridge::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media) {
    using Self = ExoPlayerBridge;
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
