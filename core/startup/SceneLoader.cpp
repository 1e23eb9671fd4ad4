/*
 * Turns the engine's scene-loaded event into a promise, matching by scene name although the load
 * is requested by path.
 */
#include "core/startup/SceneLoader.h"

#include "engine/kernel/Debug.h"
#include "engine/kernel/SceneManager.h"

namespace corvalin {

SceneLoader::SceneLoader(std::string sceneName, std::string scenePath)
    : _sceneName(std::move(sceneName)), _scenePath(std::move(scenePath)) {}

SceneLoader::~SceneLoader() {
    if (_subscription) engine::SceneManager::sceneLoaded().Remove(_subscription);
}

engine::Promise<> SceneLoader::LoadScene() {
    engine::Promise<> loaded;
    // Subscribed before the load starts, so its notice cannot be missed. The handler holds copies
    // of the promise and name, not this.
    _subscription = engine::SceneManager::sceneLoaded().Add([loaded, name = _sceneName](engine::Scene& scene) {
        engine::Debug::Log("Loaded scene: " + scene.name());
        if (scene.name() == name && loaded.IsPending()) loaded.Resolve();
    });
    engine::SceneManager::LoadSceneAdditiveAsync(_scenePath);
    return loaded;
}

}  // namespace corvalin
