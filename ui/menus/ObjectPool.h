// The pool of plain scene-object copies: copies are made under the pool's parent and stay its
// children all their life; taking one out activates it, giving it back deactivates it.
// Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "ui/menus/AbstractTemplatePool.h"

namespace corvalin {

class ObjectPool final : public AbstractTemplatePool<engine::GameObject> {
public:
    ObjectPool(engine::GameObject* objectToCopy, engine::Transform* parent)
        : ObjectPool(objectToCopy, parent, 0, 1, DEFAULT_MAXIMUM) {}
    ObjectPool(engine::GameObject* objectToCopy, engine::Transform* parent, int initialSize)
        : ObjectPool(objectToCopy, parent, initialSize, 1, DEFAULT_MAXIMUM) {}
    ObjectPool(engine::GameObject* objectToCopy, engine::Transform* parent, int initialSize, int growth)
        : ObjectPool(objectToCopy, parent, initialSize, growth, DEFAULT_MAXIMUM) {}
    // Throws engine::ArgumentOutOfRangeException for a growth below 1 (checked first) or a negative
    // maximum.
    ObjectPool(engine::GameObject* objectToCopy, engine::Transform* parent, int initialSize, int growth,
               int availableItemsMaximum);

private:
    engine::GameObject* MakeCopy(engine::GameObject* objectToCopy, engine::Transform* parent) override;
    void OnHandleAllocate(engine::GameObject* item) override { item->SetActive(false); }
    void OnHandleObtain(engine::GameObject* item) override { item->SetActive(true); }
    void OnHandleRecycle(engine::GameObject* item) override { item->SetActive(false); }
};

}  // namespace corvalin
