// The app's holder of the Java local-file player (com.corvalin.local_video.wrappers.
// VlcPlayerWrapperObject): each operation calls one Java method by name; a Java failure reaches the
// caller. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "media/android/ExternalTexturesPoolWrapperObject.h"
#include "media/android/TextureIdListenerWrapperProxy.h"

namespace corvalin {

class VlcPlayerWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.local_video.wrappers.VlcPlayerWrapperObject";

    // A new Java player drawing into the pool, announcing its texture through `listener`.
    VlcPlayerWrapperObject(const ExternalTexturesPoolWrapperObject& pool,
                           const std::shared_ptr<TextureIdListenerWrapperProxy>& listener)
        : _inner(JAVA_CLASS, pool.Inner(), listener) {}
    explicit VlcPlayerWrapperObject(engine::java::JavaObject inner) : _inner(std::move(inner)) {}

    const engine::java::JavaObject& Inner() const { return _inner; }

    void Play() const { _inner.Call("play"); }
    void Pause() const { _inner.Call("pause"); }
    bool Playing() const { return _inner.Call<bool>("playing"); }
    std::int64_t Duration() const { return _inner.Call<std::int64_t>("duration"); }
    std::int64_t Position() const { return _inner.Call<std::int64_t>("position"); }
    void SetPosition(std::int64_t position) const { _inner.Call("setPosition", position); }
    void PlayCurrentFile(const std::string& filePath, bool isHls) const { _inner.Call("playCurrentFile", filePath, isHls); }
    void Release() const { _inner.Call("release"); }

private:
    engine::java::JavaObject _inner;
};

}  // namespace corvalin
