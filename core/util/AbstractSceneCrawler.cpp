/*
 * Searches the transform tree for missing components and builds object paths, both by recursion.
 */
#include "core/util/AbstractSceneCrawler.h"

namespace corvalin::scene_crawler {

bool HasMissingComponent(const engine::GameObject& object) {
    for (const auto& slot : object.components()) {
        // Slots no longer alive are passed over, so they never count as missing.
        if (slot->IsAlive() && dynamic_cast<engine::MissingComponent*>(slot.get())) return true;
    }
    return false;
}

engine::Transform* FindParentOfMissing(engine::Transform* t) {
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        // The child is tested before its subtree, and its parent is returned, not the child.
        if (HasMissingComponent(*child->gameObject())) return t;
        if (engine::Transform* found = FindParentOfMissing(child)) return found;
    }
    return nullptr;
}

std::string GetPathInScene(const engine::Transform* t) {
    // The recursion ends at a root, whose parent path is empty.
    const std::string parentPath = t->parent() ? GetPathInScene(t->parent()) : std::string();
    return parentPath + "\\" + t->gameObject()->name();
}

}  // namespace corvalin::scene_crawler
