// The pool of component copies that the app's screens use (list items, buttons, markers): copies
// are made at the scene root and wait there inactive; one taken out is activated and put under the
// pool's parent as its last child, keeping its world rotation, at local position zero (and local
// scale one when asked); one given back goes to the scene root, inactive. T is the component type
// whose object is copied. Main thread only.
#pragma once

#include "ui/menus/AbstractTemplatePool.h"
#include "ui/menus/TemplatePoolUtils.h"

namespace corvalin {

template <typename T>
class TemplatePool final : public AbstractTemplatePool<T> {
    using Base = AbstractTemplatePool<T>;

public:
    TemplatePool(T* objectToCopy, engine::Transform* parent, bool affectLocalScaleOnObtain)
        : TemplatePool(objectToCopy, parent, 0, 1, Base::DEFAULT_MAXIMUM, affectLocalScaleOnObtain) {}
    TemplatePool(T* objectToCopy, engine::Transform* parent, int initialSize, bool affectLocalScaleOnObtain)
        : TemplatePool(objectToCopy, parent, initialSize, 1, Base::DEFAULT_MAXIMUM, affectLocalScaleOnObtain) {}
    TemplatePool(T* objectToCopy, engine::Transform* parent, int initialSize, int growth,
                 bool affectLocalScaleOnObtain)
        : TemplatePool(objectToCopy, parent, initialSize, growth, Base::DEFAULT_MAXIMUM, affectLocalScaleOnObtain) {}
    // Throws engine::ArgumentOutOfRangeException for a growth below 1 (checked first) or a negative
    // maximum.
    TemplatePool(T* objectToCopy, engine::Transform* parent, int initialSize, int growth, int availableItemsMaximum,
                 bool affectLocalScaleOnObtain)
        : Base(objectToCopy, parent, growth, availableItemsMaximum, false),
          _affectLocalScaleOnObtain(affectLocalScaleOnObtain) {
        if (initialSize > 0) this->BatchAllocatePoolItems(initialSize);
    }

private:
    T* MakeCopy(T* objectToCopy, engine::Transform* parent) override {
        return TemplatePoolUtils::InstantiateComponent(objectToCopy, parent);
    }
    void OnHandleAllocate(T* item) override { TemplatePoolUtils::Park(item->gameObject()); }
    void OnHandleObtain(T* item) override {
        engine::Transform* transform = item->transform();
        item->gameObject()->SetActive(true);
        transform->SetParent(this->parent(), true);
        transform->SetLocalPosition(engine::Vector3::zero());
        if (_affectLocalScaleOnObtain) transform->SetLocalScale(engine::Vector3::one());
    }
    void OnHandleRecycle(T* item) override { TemplatePoolUtils::Park(item->gameObject()); }

    bool _affectLocalScaleOnObtain;
};

}  // namespace corvalin
