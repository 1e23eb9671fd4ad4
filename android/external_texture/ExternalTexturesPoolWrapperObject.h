// Stand-in of com.corvalin.external_texture.wrappers.ExternalTexturesPoolWrapperObject, the pool in
// which the Java producers (video back ends, web engine, the camera demo) make the textures they
// draw into.
//
// A producer makes a Surface (a texture name of a fixed size) and posts whole RGBA frames into it
// from its own thread; the newest frame wins (two buffers swapped, nothing queues up). render(), on
// the render thread once a frame, uploads each surface's newest frame into its name. A producer gives
// its surface up with ReleaseSurface and then calls recycle() on its listener; the name is freed at
// the next render() (or when the pool goes), so a frame's wrapper never outlives its name by more
// than that frame. Producers that only announce a name take a bare one from NewTexture().
// Threads: any thread, except render() (the render thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
class JavaObject;
}

namespace android_side {

class ExternalTexturesPoolWrapperObject : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.external_texture.wrappers.ExternalTexturesPoolWrapperObject";
    static constexpr const char* kListenerInterface =
        "com.corvalin.external_texture.wrappers.ITextureIdListenerWrapperProxy";
    // The largest side of a surface.
    static constexpr int kMaxSurfaceSize = 8192;

    // One producer's picture. Threads: Post from the producer's thread; the rest from any thread.
    class Surface {
    public:
        Surface(std::int32_t name, int width, int height);

        std::int32_t Name() const { return _name; }
        int Width() const { return _width; }
        int Height() const { return _height; }
        // Copies a width x height x 4 frame (bottom row first) in place of any not yet rendered. A frame
        // of another length is refused with a warning in the log: false, the name keeps its pixels.
        bool Post(std::span<const std::uint8_t> rgba);

    private:
        friend class ExternalTexturesPoolWrapperObject;
        // The newest frame, if one came since the last render; render thread.
        const std::vector<std::uint8_t>* TakeFresh();

        const std::int32_t _name;
        const int _width;
        const int _height;
        std::mutex _lock;
        std::vector<std::uint8_t> _back;   // producer's side, under _lock
        std::vector<std::uint8_t> _front;  // render thread's side
        bool _fresh = false;
        std::atomic<bool> _released{false};
    };

    ExternalTexturesPoolWrapperObject() : HostObject(kClassName) {}
    // Frees the names of the surfaces still held.
    ~ExternalTexturesPoolWrapperObject() override;

    // A new surface of width x height (1 to kMaxSurfaceSize each, else IllegalArgumentException).
    std::shared_ptr<Surface> CreateSurface(int width, int height);
    // The producer gives its surface up; its name is freed at the next render(). Idempotent.
    void ReleaseSurface(const std::shared_ptr<Surface>& surface);
    std::size_t SurfaceCount() const;

    // Render thread: uploads every surface's newest frame, frees the names of released surfaces.
    void Render();
    std::int64_t Renders() const { return _renders.load(); }
    // A bare texture name without pixels, for producers that draw nothing here.
    std::int32_t NewTexture();

    // The pool behind a Java argument; a JavaException when it is no pool.
    static std::shared_ptr<ExternalTexturesPoolWrapperObject> From(const engine::java::JavaObject& object);

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    mutable std::mutex _lock;
    std::vector<std::shared_ptr<Surface>> _surfaces;
    std::atomic<std::int64_t> _renders{0};
};

}  // namespace android_side
