/*
 * Supplies the copying step of the scene-object pool and fills the pool up front on request.
 */
#include "ui/menus/ObjectPool.h"

#include "ui/menus/TemplatePoolUtils.h"

namespace corvalin {

ObjectPool::ObjectPool(engine::GameObject* objectToCopy, engine::Transform* parent, int initialSize, int growth,
                       int availableItemsMaximum)
    : AbstractTemplatePool(objectToCopy, parent, growth, availableItemsMaximum, true) {
    // Filled here, since virtual calls made from the base constructor would not reach this class's
    // MakeCopy.
    if (initialSize > 0) BatchAllocatePoolItems(initialSize);
}

engine::GameObject* ObjectPool::MakeCopy(engine::GameObject* objectToCopy, engine::Transform* parent) {
    return TemplatePoolUtils::Instantiate(objectToCopy, parent);
}

}  // namespace corvalin
