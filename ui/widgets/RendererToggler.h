// Keeps exactly one mesh renderer of a list enabled, chosen by index (clamped to the list). Without
// a list setting the index changes nothing and the index reads -1; with an empty list the index
// becomes -1 (0 for a negative value) and nothing is enabled. Scene component, main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/MeshRenderer.h"

namespace corvalin {

class RendererToggler : public engine::Component {
public:
    RendererToggler() = default;
    RendererToggler(const RendererToggler& other) = default;

    // Keeps the list, then selects the first.
    void SetRenderers(std::vector<engine::Ref<engine::MeshRenderer>> renderers);
    int ActiveRendererId() const { return _renderers ? _activeRendererId : -1; }
    void SetActiveRendererId(int value);

    void RemapReferences(const engine::CloneMap& map) override {
        if (_renderers) map.RemapAll(*_renderers);
    }

private:
    std::optional<std::vector<engine::Ref<engine::MeshRenderer>>> _renderers;
    int _activeRendererId = 0;
};

}  // namespace corvalin
