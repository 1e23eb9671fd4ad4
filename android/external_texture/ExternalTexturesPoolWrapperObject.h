// Stand-in of com.corvalin.external_texture.wrappers.ExternalTexturesPoolWrapperObject, the pool in
// which the Java producers (video back ends, web engine) make the textures they draw into.
// render() (render thread, once a frame) brings every texture up to date; here it counts frames.
// Producers take texture names from NewTexture(): GL-like names, unique in the process, from 1.
// Threads: any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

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

    ExternalTexturesPoolWrapperObject() : HostObject(kClassName) {}

    void Render() { _renders.fetch_add(1); }
    std::int64_t Renders() const { return _renders.load(); }
    std::int32_t NewTexture();

    // The pool behind a Java argument; a JavaException when it is no pool.
    static std::shared_ptr<ExternalTexturesPoolWrapperObject> From(const engine::java::JavaObject& object);

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::atomic<std::int64_t> _renders{0};
};

}  // namespace android_side
