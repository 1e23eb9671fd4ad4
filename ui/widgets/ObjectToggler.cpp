/*
 * Selection is a pass over the whole list that sets every present object's active state from its
 * index, so it needs no record of the previous choice.
 */
#include "ui/widgets/ObjectToggler.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"

namespace corvalin {

void ObjectToggler::SetObjects(const std::vector<engine::GameObject*>& objects) {
    _objects.emplace(objects.begin(), objects.end());
    SetActiveObjectId(0);
}

int ObjectToggler::ActiveObjectId() const {
    return !_objects || _objects->empty() ? -1 : _activeRendererId;
}

void ObjectToggler::SetActiveObjectId(int value) {
    if (!_objects || _objects->empty()) return;
    const int count = static_cast<int>(_objects->size());
    // With three objects, 5 becomes 2 and -4 becomes 0. The return above guarantees a count of at
    // least 1, keeping the clamp bounds in order.
    _activeRendererId = std::clamp(value, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* object = (*_objects)[static_cast<std::size_t>(i)].get()) {
            object->SetActive(i == _activeRendererId);
        }
    }
}

}  // namespace corvalin
