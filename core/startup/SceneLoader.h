// Loads the main scene beside the platform scene. Main thread only.
#pragma once

#include <string>

#include "engine/async/Promise.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class SceneLoader {
public:
    SceneLoader(std::string sceneName, std::string scenePath);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Subscribes to the engine's scene-loaded notice and starts an additive load of the path. Every
    // notice writes "Loaded scene: <name>" to the engine log; the promise resolves at the first notice
    // for the scene's name. Once per loader.
    engine::Promise<> LoadScene();

    const std::string& sceneName() const { return _sceneName; }
    const std::string& scenePath() const { return _scenePath; }

private:
    std::string _sceneName;
    std::string _scenePath;
    engine::EventToken _subscription = 0;
};

}  // namespace corvalin
