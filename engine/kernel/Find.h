// Scene-wide lookups. Main thread only.
#pragma once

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

}  // namespace engine
