/*
 * Places objects in the scene: under a parent with a reset local transform, at the world origin,
 * or inactive at the scene root.
 */
#include "ui/menus/TemplatePoolUtils.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

void TemplatePoolUtils::AddChild(engine::GameObject* parent, engine::GameObject* child) {
    if (!child) throw engine::NullReferenceException("Object reference not set to an instance of an object");
    // Parent first, reset second: a SetParent that keeps the world placement rewrites the local
    // values.
    child->transform()->SetParent(parent ? parent->transform() : nullptr, true);
    ResetTransform(child->transform());
    if (parent) child->SetLayer(parent->layer());
}

void TemplatePoolUtils::ResetTransform(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalRotation(engine::Quaternion::identity());
    transform->SetLocalScale(engine::Vector3::one());
}

engine::GameObject* TemplatePoolUtils::Instantiate(const engine::GameObject* original, engine::Transform* parent) {
    engine::GameObject* copy = engine::GameObject::Instantiate(original, parent);
    // World values: under an unrotated, unscaled parent at (2, 0, 0) the copy's local position
    // becomes (-2, 0, 0).
    copy->transform()->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    return copy;
}

void TemplatePoolUtils::Park(engine::GameObject* copy) {
    copy->transform()->SetParent(nullptr, true);
    copy->SetActive(false);
}

}  // namespace corvalin
