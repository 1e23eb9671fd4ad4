/*
 * Drives the slots from the frame loop: each frame queues one render event for the Java pool, then
 * updates the listed slots. Render runs from that event and reaches the Java object through static
 * state, so it needs no component.
 */
#include "media/android/ExternalTexturesPool.h"

#include <algorithm>

#include "engine/kernel/Runtime.h"

namespace corvalin {

void ExternalTexturesPool::Awake() {
    static bool resetHooked = false;
    if (!resetHooked) {
        resetHooked = true;
        // A new run under test makes a new Java pool.
        engine::Runtime::resetting().Add([] { _shared.reset(); });
    }
    _renderEntry = [](int) { Render(); };
    _shared = std::make_shared<ExternalTexturesPoolWrapperObject>();
    // Set last, so an exception while the Java pool is made leaves Update switched off.
    _ready = true;
}

void ExternalTexturesPool::Update() {
    if (!_ready) return;
    engine::GL::IssuePluginEvent(_renderEntry, RENDER_EVENT_ID);
    // By index: a listener may obtain a new slot while the list is walked.
    for (std::size_t i = 0; i < _textures.size(); ++i) {
        // This copy keeps the slot alive through its own Update, even if the list reallocates or
        // drops it.
        std::shared_ptr<IExternalTexture> texture = _textures[i];
        texture->Update();
    }
}

std::shared_ptr<ITextureIdListenerWrapperProxy> ExternalTexturesPool::ObtainTexture(
    ExternalTexture::ITextureReadyListener* listener) {
    auto texture = std::make_shared<ExternalTexture>(this, listener);
    _textures.push_back(texture);
    return texture;
}

void ExternalTexturesPool::Recycle(IExternalTexture* texture) {
    auto found = std::find_if(_textures.begin(), _textures.end(),
                              [texture](const auto& candidate) { return candidate.get() == texture; });
    if (found != _textures.end()) _textures.erase(found);
}

void ExternalTexturesPool::Render() {
    // Empty after a reset until the next Awake.
    if (_shared) _shared->Render();
}

}  // namespace corvalin
