#include "gallery/vimbla/MeshSegment.h"

#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

namespace {

// Draws the inner faces: the cells are seen from the centre of the sphere.
constexpr const char* INSIDE_SHADER = "Corvalin/SkyboxSphere";

}  // namespace

MeshSegment* MeshSegment::Build(engine::Transform* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* filter = object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(engine::Shader::Find(INSIDE_SHADER));
    material->SetMainTexture(engine::Texture2D::blackTexture());
    renderer->SetSharedMaterial(material);
    return object->AddComponent<MeshSegment>(renderer, filter);
}

}  // namespace corvalin
