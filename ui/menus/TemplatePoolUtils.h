// Helpers for putting pooled copies in place. Main thread only.
#pragma once

#include <cstddef>

#include "engine/kernel/GameObject.h"

namespace corvalin {

class TemplatePoolUtils {
public:
    // Makes `child` a child of `parent` (the scene root when null) with a reset local transform, and
    // gives it the parent's layer when there is one. A null child throws
    // engine::NullReferenceException.
    static void AddChild(engine::GameObject* parent, engine::GameObject* child);
    // Local position zero, rotation identity, scale one.
    static void ResetTransform(engine::Transform* transform);

    // The pools' copy: `original` copied under `parent` (the scene root when null), placed at world
    // position zero with no rotation.
    static engine::GameObject* Instantiate(const engine::GameObject* original, engine::Transform* parent);
    // The same for a component: the copy's counterpart of `original`.
    template <typename T>
    static T* InstantiateComponent(T* original, engine::Transform* parent);
    // Where a component pool keeps a copy between uses: at the scene root, inactive.
    static void Park(engine::GameObject* copy);
};

template <typename T>
T* TemplatePoolUtils::InstantiateComponent(T* original, engine::Transform* parent) {
    const engine::GameObject* source = original->gameObject();
    std::size_t index = 0;
    while (index < source->components().size() && source->components()[index].get() != original) ++index;
    engine::GameObject* copy = Instantiate(source, parent);
    return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace corvalin
