// The app's holder of the Java texture pool
// (com.corvalin.external_texture.wrappers.ExternalTexturesPoolWrapperObject), the pool in which the
// Java producers make their textures. Threads: Render() on the render thread, the rest on the main
// thread; the Java object itself may be reached from any thread.
#pragma once

#include "engine/java/JavaObject.h"

namespace corvalin {

class ExternalTexturesPoolWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.external_texture.wrappers.ExternalTexturesPoolWrapperObject";

    // A new Java pool object; a failure to create it reaches the caller.
    ExternalTexturesPoolWrapperObject();
    explicit ExternalTexturesPoolWrapperObject(engine::java::JavaObject inner) : _inner(std::move(inner)) {}

    const engine::java::JavaObject& Inner() const { return _inner; }
    // Java render(): brings every texture of the pool up to date with its producer's latest picture.
    void Render() const;

private:
    engine::java::JavaObject _inner;
};

}  // namespace corvalin
