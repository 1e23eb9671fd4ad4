/*
 * Shows a link to another slide as a textured sphere and turns its click into a slide change.
 * Build makes the template with its mesh, material and collider; Bind places a copy, blackens it,
 * starts loading the preview and subscribes to the click once. The preview arrives later, so Bind
 * and Unbind both advance _binding and the load's callback compares it with the number it
 * captured. SwitchRendererTexture is the common path for every texture change after Build and
 * frees the picture it replaces.
 */
#include "gallery/vimbla/SlideTransitionSphere.h"

#include "core/async/IPromiseExtentions.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "gallery/vimbla/GeometryTools.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"

namespace corvalin {

namespace {

constexpr const char* SPHERE_SHADER = "Corvalin/Unlit";
constexpr float SPHERE_RADIUS = 6;

}  // namespace

SlideTransitionSphere* SlideTransitionSphere::Build(engine::Transform* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    // The mesh has radius 1, so this scale makes the sphere 6 units in radius.
    object->transform()->SetLocalScale(engine::Vector3(SPHERE_RADIUS, SPHERE_RADIUS, SPHERE_RADIUS));
    // A unit sphere of one cell, seen from outside.
    const GridMeshes sphere = GeometryTools::GenearteGridSubMeshes(
        1, 1,
        [](bool& shouldI, int& angle) {
            shouldI = true;
            angle = 360;
        },
        [](bool& shouldI) { shouldI = true; }, 1.0f, Vimbla360PhotoView::REFERENCE_TEXEL_SIZE);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere[0][0]);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(engine::Shader::Find(SPHERE_SHADER));
    material->SetMainTexture(engine::Texture2D::blackTexture());
    renderer->SetSharedMaterial(material);
    // The size is in local units: a side of 2 just encloses the sphere of radius 1, and the scale
    // of 6 turns it into 12.
    object->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    return object->AddComponent<SlideTransitionSphere>(renderer);
}

void SlideTransitionSphere::Bind(Vimbla360PhotoView* view, std::shared_ptr<SlideTransitionInfo> transition) {
    _view = view;
    _transition = std::move(transition);
    // Each binding gets its own number, captured by the load below, so that only the latest
    // binding may set the texture.
    const int binding = ++_binding;
    if (_transition && _transition->PositionVec()) {
        // The offset stretches the link's vector: with the default 100, a position of (0, 0, 1)
        // puts the sphere at (0, 0, 100). Without a position the sphere stays where it was.
        transform()->SetLocalPosition(*_transition->PositionVec() * _positionOffset);
    }
    // Going to black first also frees the preview left over from the last binding, which Unbind
    // leaves on the renderer.
    SwitchRendererTexture(engine::Texture2D::blackTexture());
    engine::Ref<SlideTransitionSphere> self(this);
    if (_transition) {
        IPromiseExtentions::LogCatch(
            TextureExtensions::LoadTexture(_transition->PreviewUrl(), true, true)
                .Then([self, binding](const TextureExtensions::TexturePtr& texture) {
                    // A preview for an earlier binding (the sphere was recycled meanwhile) is dropped.
                    if (!self || self->_binding != binding) {
                        // No renderer ever received this texture, so nothing else here would free
                        // it.
                        if (texture) engine::Object::Destroy(texture.get());
                        return engine::Promise<>::Resolved();
                    }
                    return self->SwitchRendererTexture(texture);
                }));
    }
    if (!_clickListener) {
        _clickListener = OnButtonClick.AddListener([self] {
            if (self) self->SwitchViewerToSlide();
        });
    }
}

void SlideTransitionSphere::Unbind() {
    // Makes a preview still on its way fail the check in Bind, so it is destroyed on arrival.
    ++_binding;
    if (_clickListener) OnButtonClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

void SlideTransitionSphere::SwitchViewerToSlide() {
    // When the slide is found, the view unbinds this very sphere during the call and may bind it
    // to another link, so nothing after it may rely on the old binding.
    if (_view && _transition) _view->SwitchToSlideById(_transition->SlideId());
}

engine::Promise<> SlideTransitionSphere::SwitchRendererTexture(std::shared_ptr<engine::Texture2D> texture) {
    if (_renderer) {
        // Has to be read before the new texture is set, or the old one could no longer be found
        // and freed.
        const auto previous = _renderer->material()->mainTexture();
        _renderer->material()->SetMainTexture(texture);
        // The preview this sphere loaded for its last binding goes once replaced.
        auto old = std::dynamic_pointer_cast<engine::Texture2D>(previous);
        // The black texture is shared and must survive, and setting the same texture again must
        // not destroy the one in use.
        if (old && old != engine::Texture2D::blackTexture() && old != texture) engine::Object::Destroy(old.get());
    }
    return engine::Promise<>::Resolved();
}

}  // namespace corvalin
