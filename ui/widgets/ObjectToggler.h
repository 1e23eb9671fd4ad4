// Keeps exactly one object of a list active, chosen by index (clamped to the list). Without a list,
// or with an empty one, setting the index changes nothing and the index reads -1. Scene component,
// main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"

namespace corvalin {

class ObjectToggler : public engine::Component {
public:
    ObjectToggler() = default;
    ObjectToggler(const ObjectToggler& other) = default;

    // Copies the objects into a new list, then selects the first.
    void SetObjects(const std::vector<engine::GameObject*>& objects);
    int ActiveObjectId() const;
    void SetActiveObjectId(int value);

    void RemapReferences(const engine::CloneMap& map) override {
        if (_objects) map.RemapAll(*_objects);
    }

private:
    std::optional<std::vector<engine::Ref<engine::GameObject>>> _objects;
    int _activeRendererId = 0;
};

}  // namespace corvalin
