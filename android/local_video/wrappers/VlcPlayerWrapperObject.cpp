#include "android/local_video/wrappers/VlcPlayerWrapperObject.h"

#include <algorithm>
#include <filesystem>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/local_video/LocalVideoSearchHandler.h"
#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

using engine::java::JavaObject;

VlcPlayerWrapperObject::VlcPlayerWrapperObject(std::shared_ptr<MediaLibrary> media, JavaObject pool,
                                               JavaObject textureListener)
    : HostObject(kClassName), _media(std::move(media)), _textureListener(std::move(textureListener)) {
    std::int32_t texture = ExternalTexturesPoolWrapperObject::From(pool)->NewTexture();
    _thread.Post([this, texture] { _textureListener.Call("ready", texture); });
}

VlcPlayerWrapperObject::~VlcPlayerWrapperObject() { _thread.Stop(); }

void VlcPlayerWrapperObject::Play() {
    std::lock_guard guard(_lock);
    _playing = _open && !_released && _position < _length;
}

void VlcPlayerWrapperObject::Pause() {
    std::lock_guard guard(_lock);
    _playing = false;
}

bool VlcPlayerWrapperObject::Playing() {
    std::lock_guard guard(_lock);
    return _playing;
}

std::int64_t VlcPlayerWrapperObject::Duration() {
    std::lock_guard guard(_lock);
    return _open ? _length : 0;
}

std::int64_t VlcPlayerWrapperObject::Position() {
    std::lock_guard guard(_lock);
    return _position;
}

void VlcPlayerWrapperObject::SetPosition(std::int64_t position) {
    std::lock_guard guard(_lock);
    _position = std::clamp<std::int64_t>(position, 0, _length);
}

void VlcPlayerWrapperObject::PlayCurrentFile(std::string filePath, bool) {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(filePath, error);
    std::int64_t length = exists ? LocalVideoSearchHandler::Mp4DurationMs(filePath) : 0;
    if (exists && length == 0) length = _media->LengthOf(filePath);
    std::lock_guard guard(_lock);
    _open = exists && !_released;
    _length = length;
    _position = 0;
    _playing = _open;
}

void VlcPlayerWrapperObject::Release() {
    {
        std::lock_guard guard(_lock);
        if (_released) return;
        _released = true;
        _playing = false;
    }
    _thread.Post([this] { _textureListener.Call("recycle"); });
}

void VlcPlayerWrapperObject::Advance(std::int64_t ms) {
    std::lock_guard guard(_lock);
    if (!_playing) return;
    _position = std::min(_position + ms, _length);
    if (_position >= _length) _playing = false;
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
