// Named scene builders and the loaded scenes. Main thread only.
//
// The first scene loaded is the platform scene: it is never unloaded. Further scenes load additively
// and asynchronously: the build runs at the start of a later frame; every object of the new scene gets
// Awake and OnEnable after the whole scene has been built; then the operation completes and
// `sceneLoaded` is raised with the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/kernel/AsyncOperation.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of a scene. Builders are kept across Runtime::Reset.
    static void RegisterSceneBuilder(const std::string& name, Builder builder);
    static bool HasSceneBuilder(const std::string& name);

    // Builds and loads a scene at once (used for the platform scene at start). Throws
    // engine::ArgumentException when no builder has the name.
    static Scene& LoadScene(const std::string& name);
    // Loads a scene on a later frame; an unknown name completes with no scene and logs an error.
    static std::shared_ptr<AsyncOperation> LoadSceneAdditiveAsync(const std::string& name);
    // Destroys a scene's objects on a later frame; the platform scene is refused (returns null).
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static std::size_t sceneCount();
    static Scene* GetSceneAt(std::size_t index);
    static Scene* GetSceneByName(const std::string& name);
    // Where objects made outside a scene build go: the first loaded scene unless set.
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);

    // Root objects of every loaded scene, the kept-across-loads scene last.
    static std::vector<GameObject*> AllRootObjects();

    // Moves a root object (or the root of an object) into the scene kept across loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Raised after a scene has been loaded and its objects awoken and enabled.
    static Event<Scene&>& sceneLoaded();

private:
    friend class Runtime;
    friend class GameObject;
    static Scene* SceneForNewObjects();
    static Scene& Build(const std::string& name);
    static void Unload(const std::string& name);
    static void ProcessPending();  // called by the frame loop
    static void Reset();
};

}  // namespace engine
