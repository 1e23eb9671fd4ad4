// A plain object that makes and owns a scene object carrying one component T, so that a scene
// component can be published in the container like a plain service. Subclasses forward their
// service operations to Wrapped(). Main thread only.
//
// The object is named after T's short type name and lives for the rest of the run (nothing destroys
// it). This engine has no editor, so there is no hierarchy or inspector to hide it from.
#pragma once

#include "core/util/IWrapper.h"
#include "core/util/TypeNames.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

template <typename T>
class ComponentWrapper : public IWrapper<T> {
public:
    T* Wrapped() const override { return _wrapped.get(); }

protected:
    ComponentWrapper() {
        engine::GameObject* object = engine::GameObject::Create(ShortTypeName<T>());
        _wrapped = object->AddComponent<T>();
    }

private:
    engine::Ref<T> _wrapped;
};

}  // namespace corvalin
