// The picture of one Java player in the shared texture pool: a surface of the size the player asks
// for, announced to the player's texture-id listener (ready(id)) on the player's own thread. A new
// size makes a new surface (announced again); the old one is given up, and its name freed at the
// pool's next render. Release gives the surface up for good and calls recycle().
// Threads: any thread (one lock); listener calls go through the player's thread, in order.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/support/JavaThread.h"
#include "engine/java/JavaObject.h"

namespace android_side {

class PlayerSurface {
public:
    using Surface = ExternalTexturesPoolWrapperObject::Surface;

    // Makes a first 1 x 1 black surface and announces it; `thread` outlives this object.
    PlayerSurface(const engine::java::JavaObject& pool, engine::java::JavaObject textureListener, JavaThread& thread);

    // A surface of width x height (each clamped to 1..8192).
    std::shared_ptr<Surface> Sized(int width, int height);
    void Release();

private:
    std::shared_ptr<ExternalTexturesPoolWrapperObject> _pool;
    engine::java::JavaObject _textureListener;
    JavaThread& _thread;
    std::mutex _lock;
    std::shared_ptr<Surface> _surface;
    bool _released = false;
};

}  // namespace android_side
