/*
 * Swaps one pool surface for another as the wanted size changes, the constructor going through
 * Sized as later callers do. Each change and the posting of its listener call happen under one
 * lock, so the listener hears of surfaces in the order they were made.
 */
#include "android/media/PlayerSurface.h"

#include <algorithm>

#include "android/media/FfmpegHandles.h"

namespace android_side {

PlayerSurface::PlayerSurface(const engine::java::JavaObject& pool, engine::java::JavaObject textureListener,
                             JavaThread& thread)
    : _pool(ExternalTexturesPoolWrapperObject::From(pool)), _textureListener(std::move(textureListener)), _thread(thread) {
    Sized(1, 1)->Post(std::vector<std::uint8_t>{0, 0, 0, 255});
}

std::shared_ptr<PlayerSurface::Surface> PlayerSurface::Sized(int width, int height) {
    width = std::clamp(width, 1, ffmpeg::MAX_PICTURE_SIDE);
    height = std::clamp(height, 1, ffmpeg::MAX_PICTURE_SIDE);
    std::lock_guard guard(_lock);
    // A picture that arrives after Release gets null, which callers must test for.
    if (_released) return nullptr;
    if (_surface && _surface->Width() == width && _surface->Height() == height) return _surface;
    if (_surface) _pool->ReleaseSurface(_surface);
    _surface = _pool->CreateSurface(width, height);
    const std::int32_t name = _surface->Name();
    // The task holds its own listener and name, so it needs nothing of this object when it runs.
    _thread.Post([listener = _textureListener, name] { listener.Call("ready", name); });
    return _surface;
}

void PlayerSurface::Release() {
    std::lock_guard guard(_lock);
    if (_released) return;
    _released = true;
    _pool->ReleaseSurface(_surface);
    _surface.reset();
    _thread.Post([listener = _textureListener] { listener.Call("recycle"); });
}

}  // namespace android_side
