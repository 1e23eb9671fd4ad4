// Scene-wide lookups. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"

namespace engine {

// Every component of type T (class or interface) on objects active in the hierarchy of the loaded
// scenes, in scene order; with includeInactive, on inactive objects too.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> result;
    for (GameObject* root : SceneManager::AllRootObjects()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), found.begin(), found.end());
    }
    return result;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* root : SceneManager::AllRootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

// FindObjectOfType for a watcher that asks every frame: the scenes are searched again only once
// their hierarchy has changed (GameObject::hierarchyVersion), so asking costs nothing in between.
template <typename T>
T* WatchObjectOfType(bool includeInactive = false) {
    struct Found {
        bool searched = false;
        std::uint64_t version = 0;
        T* object = nullptr;
    };
    static Found found[2];
    Found& last = found[includeInactive ? 1 : 0];
    const std::uint64_t version = GameObject::hierarchyVersion();
    if (!last.searched || last.version != version) {
        last.object = FindObjectOfType<T>(includeInactive);
        last.version = version;
        last.searched = true;
    }
    return last.object;
}

}  // namespace engine
