/*
 * Receives the Java calls and queues each as a state plus a plain function, which then calls the
 * slot on the main thread.
 */
#include "media/android/TextureIdListenerWrapperProxy.h"

#include <any>
#include <cstdint>
#include <utility>

#include "core/async/AsyncManager.h"

namespace corvalin {

namespace {

using Slot = std::shared_ptr<ITextureIdListenerWrapperProxy>;

struct ReadyState {
    // Shared ownership keeps the slot alive until the queued call has run, even if the pool has
    // dropped it.
    Slot slot;
    std::int32_t textureId;
};

// Shared, capture-free actions: a call queues only its state.
void RunReady(std::any& state) {
    auto& ready = std::any_cast<ReadyState&>(state);
    ready.slot->Ready(ready.textureId);
}

// The cast must name exactly the type that was queued, here the bare slot pointer.
void RunRecycle(std::any& state) { std::any_cast<Slot&>(state)->Recycle(); }

}  // namespace

TextureIdListenerWrapperProxy::TextureIdListenerWrapperProxy(std::shared_ptr<ITextureIdListenerWrapperProxy> inner)
    : JavaProxy(JAVA_INTERFACE), _inner(std::move(inner)) {
    On("ready", [slot = _inner](std::int32_t textureId) {
        AsyncManager::ExecuteOnMainThread(ReadyState{slot, textureId}, RunReady);
    });
    On("recycle", [slot = _inner] { AsyncManager::ExecuteOnMainThread(slot, RunRecycle); });
}

}  // namespace corvalin
