/*
 * Lists a scene's root objects in order, skipping those marked dead but still owned.
 */
#include "engine/kernel/Scene.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        if (root->IsAlive()) roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
