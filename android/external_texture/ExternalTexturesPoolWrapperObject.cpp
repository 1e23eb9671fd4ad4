/*
 * Passes frames from producer threads to textures that are updated when Render runs. A producer
 * posts pixels into a surface's back buffer; Render swaps in the newest one and uploads it under
 * the surface's texture name. Releasing only flags a surface, and the next Render deletes its name
 * and drops it from the pool. The pool's lock guards the list of surfaces, while each surface has
 * its own lock for its buffers.
 */
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"

#include <algorithm>
#include <string>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Debug.h"
#include "engine/render/TextureNames.h"

namespace android_side {

ExternalTexturesPoolWrapperObject::Surface::Surface(std::int32_t name, int width, int height)
    : _name(name), _width(width), _height(height) {}

// Takes exactly 4 bytes per pixel, so a 64 x 32 surface needs 8192; other sizes are logged and
// refused and the pending frame stays. The pixels are copied. Two posts before a render leave only
// the second, as there is one back buffer and no queue.
bool ExternalTexturesPoolWrapperObject::Surface::Post(std::span<const std::uint8_t> rgba) {
    const std::size_t expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
    if (rgba.size() != expected) {
        engine::Debug::LogWarning("ExternalTexturesPool: frame of " + std::to_string(rgba.size()) +
                                  " bytes refused for surface #" + std::to_string(_name) + " of " +
                                  std::to_string(_width) + "x" + std::to_string(_height));
        return false;
    }
    std::lock_guard guard(_lock);
    _back.assign(rgba.begin(), rgba.end());
    _fresh = true;
    return true;
}

// Returns null when nothing was posted since the last call. The pointer can be used after the lock
// is released because Post writes only to _back; it holds good until a later call swaps again, so
// one thread at a time may consume frames.
const std::vector<std::uint8_t>* ExternalTexturesPoolWrapperObject::Surface::TakeFresh() {
    std::lock_guard guard(_lock);
    if (!_fresh) return nullptr;
    _fresh = false;
    // Swapping avoids a copy and leaves the old buffer's memory for the next Post to reuse.
    _front.swap(_back);
    return &_front;
}

// Also covers surfaces that were released but not yet rendered away. Names that Render deleted are
// no longer in the list, so none is deleted twice.
ExternalTexturesPoolWrapperObject::~ExternalTexturesPoolWrapperObject() {
    for (const auto& surface : _surfaces) engine::TextureNames::Delete(surface->Name());
}

std::shared_ptr<ExternalTexturesPoolWrapperObject::Surface> ExternalTexturesPoolWrapperObject::CreateSurface(int width,
                                                                                                          int height) {
    // Checked before a name is generated, so a refused size uses up no texture name. Both sides
    // must lie between 1 and kMaxSurfaceSize.
    if (width < 1 || height < 1 || width > kMaxSurfaceSize || height > kMaxSurfaceSize) {
        throw engine::java::JavaException("java.lang.IllegalArgumentException",
                                          "surface size " + std::to_string(width) + "x" + std::to_string(height));
    }
    auto surface = std::make_shared<Surface>(engine::TextureNames::Generate(width, height), width, height);
    std::lock_guard guard(_lock);
    _surfaces.push_back(surface);
    return surface;
}

// Accepts null, and repeating the call has no further effect. The surface still counts in
// SurfaceCount until the next Render.
void ExternalTexturesPoolWrapperObject::ReleaseSurface(const std::shared_ptr<Surface>& surface) {
    if (surface) surface->_released = true;
}

std::size_t ExternalTexturesPoolWrapperObject::SurfaceCount() const {
    std::lock_guard guard(_lock);
    return _surfaces.size();
}

void ExternalTexturesPoolWrapperObject::Render() {
    _renders.fetch_add(1);
    std::vector<std::shared_ptr<Surface>> surfaces;
    {
        std::lock_guard guard(_lock);
        // Moves released surfaces to the tail and keeps the order of the rest: A, B (released), C
        // becomes A, C and then B, which is deleted and erased.
        auto released = std::stable_partition(_surfaces.begin(), _surfaces.end(),
                                              [](const auto& surface) { return !surface->_released.load(); });
        for (auto it = released; it != _surfaces.end(); ++it) engine::TextureNames::Delete((*it)->Name());
        _surfaces.erase(released, _surfaces.end());
        // The copy lets uploads run without the pool's lock, so CreateSurface need not wait for
        // them, and keeps each surface alive meanwhile.
        surfaces = _surfaces;
    }
    for (const auto& surface : surfaces) {
        // A surface without a new frame is skipped, and its texture keeps what was last uploaded.
        if (const std::vector<std::uint8_t>* frame = surface->TakeFresh()) {
            engine::TextureNames::Upload(surface->Name(), *frame);
        }
    }
}

// This name has no surface in the pool, so neither Render nor the destructor uploads to it or
// deletes it.
std::int32_t ExternalTexturesPoolWrapperObject::NewTexture() { return engine::TextureNames::Generate(); }

// An object of another class fails the cast and ends in the Java exception, so callers never
// receive a null pool.
std::shared_ptr<ExternalTexturesPoolWrapperObject> ExternalTexturesPoolWrapperObject::From(
    const engine::java::JavaObject& object) {
    auto pool = std::dynamic_pointer_cast<ExternalTexturesPoolWrapperObject>(object.Instance());
    if (!pool) {
        throw engine::java::JavaException("java.lang.IllegalArgumentException",
                                          "not an external texture pool: " + object.ClassName());
    }
    return pool;
}

// Java code gets only the constructor and render; surfaces are created and released from C++.
void ExternalTexturesPoolWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Constructor([] { return std::make_shared<ExternalTexturesPoolWrapperObject>(); })
        .Method("render", &ExternalTexturesPoolWrapperObject::Render);
}

}  // namespace android_side
