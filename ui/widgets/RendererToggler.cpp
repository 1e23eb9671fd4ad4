#include "ui/widgets/RendererToggler.h"

#include <algorithm>

namespace corvalin {

void RendererToggler::SetRenderers(std::vector<engine::Ref<engine::MeshRenderer>> renderers) {
    _renderers = std::move(renderers);
    SetActiveRendererId(0);
}

void RendererToggler::SetActiveRendererId(int value) {
    if (!_renderers) return;
    const int count = static_cast<int>(_renderers->size());
    // An empty list clamps to -1 from above and to 0 from below, as a clamp into [0, -1] does.
    _activeRendererId = value < 0 ? 0 : std::min(value, count - 1);
    for (int i = 0; i < count; ++i) {
        if (engine::MeshRenderer* renderer = (*_renderers)[static_cast<std::size_t>(i)].get()) {
            renderer->SetEnabled(i == _activeRendererId);
        }
    }
}

}  // namespace corvalin
