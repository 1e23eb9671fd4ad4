// The scene component behind the one pool of external textures (made at start-up through
// WrappedExternalTexturesPool). Each frame, once created, it issues one render-thread event (id 1)
// that makes the Java pool render, then updates every slot in the order they were obtained, so one
// Java render() serves all slots. Slots stay in the list until the Java side recycles them.
// Main thread only, except Render (the render thread).
#pragma once

#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/render/GL.h"
#include "media/android/ExternalTexture.h"
#include "media/android/IExternalTexture.h"
#include "media/android/IExternalTexturesPool.h"
#include "media/android/ExternalTexturesPoolWrapperObject.h"

namespace corvalin {

class ExternalTexturesPool : public engine::Component, public IExternalTexturesPool {
public:
    static constexpr int RENDER_EVENT_ID = 1;

    // Creation: the render entry, then the shared Java pool object, then ready. When the Java pool
    // cannot be made the error reaches the engine's log and the pool stays not ready: no frame then
    // issues an event or updates a slot.
    void Awake() override;
    void Update() override;

    std::shared_ptr<ITextureIdListenerWrapperProxy> ObtainTexture(ExternalTexture::ITextureReadyListener* listener) override;
    std::shared_ptr<ExternalTexturesPoolWrapperObject> JavaObject() const override { return _shared; }
    // Takes the slot out of the list; an unknown slot is ignored.
    void Recycle(IExternalTexture* texture);

    // The render entry: calls Render() on the shared wrapper object. Render thread.
    static void Render();

    bool ready() const { return _ready; }
    std::size_t textureCount() const { return _textures.size(); }

private:
    bool _ready = false;
    engine::GL::PluginEventFunc _renderEntry;
    std::vector<std::shared_ptr<IExternalTexture>> _textures;
    // One for the whole process; set before the first event and not changed while events run.
    static inline std::shared_ptr<ExternalTexturesPoolWrapperObject> _shared;
};

}  // namespace corvalin
