// A clickable sphere of the 360 view placed in the direction of a link to another slide of the port,
// textured with that slide's preview; a click (the dwell click too) switches the view to the slide.
// Pooled by the view (Bind / Unbind). Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/async/Promise.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "ui/input/ClickableSphere.h"

namespace corvalin {

class SlideTransitionInfo;
class Vimbla360PhotoView;

class SlideTransitionSphere : public ClickableSphere {
public:
    SlideTransitionSphere() = default;
    SlideTransitionSphere(engine::MeshRenderer* renderer, float positionOffset = 100)
        : _renderer(renderer), _positionOffset(positionOffset) {}
    // A copy from the template starts unbound.
    SlideTransitionSphere(const SlideTransitionSphere& other)
        : ClickableSphere(other), _renderer(other._renderer), _positionOffset(other._positionOffset) {}

    // The template under `parent`, inactive: a small sphere with a collider and its own material.
    static SlideTransitionSphere* Build(engine::Transform* parent, const char* name = "SlideTransitionSphere");

    // The view must outlive the binding (it unbinds its spheres before it goes).
    void Bind(Vimbla360PhotoView* view, std::shared_ptr<SlideTransitionInfo> transition);
    void Unbind();
    void SwitchViewerToSlide();
    engine::Promise<> SwitchRendererTexture(std::shared_ptr<engine::Texture2D> texture);

    const std::shared_ptr<SlideTransitionInfo>& transition() const { return _transition; }
    engine::MeshRenderer* renderer() const { return _renderer.get(); }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_renderer); }

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    float _positionOffset = 100;
    Vimbla360PhotoView* _view = nullptr;
    std::shared_ptr<SlideTransitionInfo> _transition;
    engine::EventToken _clickListener = 0;
    // Counts bindings, so a preview of an earlier binding that arrives late is dropped.
    int _binding = 0;
};

}  // namespace corvalin
