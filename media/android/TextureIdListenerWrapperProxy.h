// The app's implementation of the Java interface
// com.corvalin.external_texture.wrappers.ITextureIdListenerWrapperProxy around one slot: Java calls
// ready(id) and recycle() on its own threads, and each is queued to the main thread (the state form
// of AsyncManager::ExecuteOnMainThread, the slot as its state), where it reaches the slot.
// Threads: Java calls from any thread; the slot is touched on the main thread only.
#pragma once

#include <memory>

#include "engine/java/JavaProxy.h"
#include "media/android/ITextureIdListenerWrapperProxy.h"

namespace corvalin {

class TextureIdListenerWrapperProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.external_texture.wrappers.ITextureIdListenerWrapperProxy";

    explicit TextureIdListenerWrapperProxy(std::shared_ptr<ITextureIdListenerWrapperProxy> inner);

    const std::shared_ptr<ITextureIdListenerWrapperProxy>& Inner() const { return _inner; }

private:
    std::shared_ptr<ITextureIdListenerWrapperProxy> _inner;
};

}  // namespace corvalin
