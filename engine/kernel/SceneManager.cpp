/*
 * Keeps the loaded scenes and builds new ones by running a registered builder by name. LoadScene
 * builds at once, while the async calls queue an item that ProcessPending handles at the start of
 * a later Tick; both ways of loading go through Build and then raise the loaded event. During a
 * build, activation is suspended and new objects go to the scene being built; its roots are
 * activated afterwards. Objects meant to outlive scene unloads move to a separate scene that is
 * not in the list.
 */
#include "engine/kernel/SceneManager.h"

#include <map>

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    bool unload = false;
    std::shared_ptr<AsyncOperation> operation;
};

struct SceneManagerState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // [0] is the platform scene
    // Made on first use. Being outside `scenes`, it is not counted by sceneCount or found by
    // GetSceneAt and GetSceneByName.
    std::unique_ptr<Scene> keptScene;            // objects kept across loads
    std::vector<PendingLoad> pending;
    // Null means no explicit choice; GetActiveScene then falls back to the first scene.
    Scene* active = nullptr;
    // Set only while a builder runs, and takes precedence over the active scene for new objects.
    Scene* building = nullptr;
    Event<Scene&> loaded;
};

SceneManagerState& sceneManagerState() {
    static SceneManagerState state;
    return state;
}

class SceneOperation : public AsyncOperation {};

// A scene loaded by its path ("Scenes/Main") is named after the path's last part ("Main").
std::string SceneNameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Scene& SceneManager::Build(const std::string& name) {
    auto it = sceneManagerState().builders.find(name);
    if (it == sceneManagerState().builders.end()) throw ArgumentException("Scene '" + name + "' couldn't be loaded: no builder has this name");
    sceneManagerState().scenes.push_back(std::make_unique<Scene>(SceneNameOf(name)));
    // The scene lives behind a unique_ptr, so this reference stays valid if the builder loads
    // another scene and the vector reallocates.
    Scene& scene = *sceneManagerState().scenes.back();
    // Saved rather than assumed null, because a builder may itself load a scene; the outer build
    // must get its target back afterwards.
    Scene* previous = sceneManagerState().building;
    sceneManagerState().building = &scene;
    Runtime::SuspendActivation();
    try {
        it->second(scene);
    } catch (...) {
        // Both settings are restored before rethrowing. Otherwise later components would stay
        // unawoken and new objects would still land in this scene.
        Runtime::ResumeActivation();
        sceneManagerState().building = previous;
        Debug::LogException(std::current_exception());
        throw;
    }
    Runtime::ResumeActivation();
    sceneManagerState().building = previous;
    scene._loaded = true;
    // Objects of the scene wake up only once the whole scene exists, as a loaded scene file would.
    for (GameObject* root : scene.GetRootGameObjects()) GameObject::ApplyActivity(root, true);
    return scene;
}

// The search starts at 1, so the first scene is never unloaded here. The name is shortened as in
// Build, so "Scenes/Main" removes the first scene called "Main"; an unknown name does nothing.
void SceneManager::Unload(const std::string& name) {
    auto& scenes = sceneManagerState().scenes;
    for (std::size_t i = 1; i < scenes.size(); ++i) {
        if (scenes[i]->name() != SceneNameOf(name)) continue;
        Scene* scene = scenes[i].get();
        for (GameObject* root : scene->GetRootGameObjects()) Object::DestroyImmediate(root);
        // Must come before the erase, which frees the scene and would leave the active pointer
        // dangling.
        if (sceneManagerState().active == scene) sceneManagerState().active = nullptr;
        scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
        NoteHierarchyChange();
        return;
    }
}

void SceneManager::RegisterSceneBuilder(const std::string& name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    sceneManagerState().builders[name] = std::move(builder);
}

bool SceneManager::HasSceneBuilder(const std::string& name) { return sceneManagerState().builders.count(name) != 0; }

// Builds before returning, unlike the async calls. An unknown name or a throwing builder reaches
// the caller as an exception, and the loaded event is then not raised.
Scene& SceneManager::LoadScene(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    Scene& scene = Build(name);
    sceneManagerState().loaded.Invoke(scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAdditiveAsync(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto operation = std::make_shared<SceneOperation>();
    // The queue and the caller share the operation, so it can be completed even if the caller has
    // dropped its pointer.
    sceneManagerState().pending.push_back({name, false, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!sceneManagerState().scenes.empty() && sceneManagerState().scenes.front()->name() == name) {
        Debug::LogError("Unloading the platform scene '" + name + "' is not supported");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>();
    sceneManagerState().pending.push_back({name, true, operation});
    return operation;
}

// Items run in the order they were asked for, loads and unloads mixed. An unload queued after a
// load of the same name therefore finds the scene already built.
void SceneManager::ProcessPending() {
    if (sceneManagerState().pending.empty()) return;
    std::vector<PendingLoad> pending;
    pending.swap(sceneManagerState().pending);  // loads asked for during these complete on a later frame
    for (auto& item : pending) {
        if (item.unload) {
            Unload(item.name);
            item.operation->Complete();
            continue;
        }
        Scene* scene = nullptr;
        try {
            scene = &Build(item.name);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        // Completed even when the build failed, so code waiting on the operation is not left
        // hanging. Completion also precedes the loaded event, which is raised only for a scene
        // that was built.
        item.operation->Complete();
        if (scene) {
            try {
                sceneManagerState().loaded.Invoke(*scene);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

std::size_t SceneManager::sceneCount() { return sceneManagerState().scenes.size(); }

Scene* SceneManager::GetSceneAt(std::size_t index) {
    return index < sceneManagerState().scenes.size() ? sceneManagerState().scenes[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : sceneManagerState().scenes) {
        // Compares with the short name a scene was given: one loaded as "Scenes/Main" is found as
        // "Main".
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    if (sceneManagerState().active) return sceneManagerState().active;
    return sceneManagerState().scenes.empty() ? nullptr : sceneManagerState().scenes.front().get();
}

void SceneManager::SetActiveScene(Scene* scene) { sceneManagerState().active = scene; }

Scene* SceneManager::SceneForNewObjects() {
    if (sceneManagerState().building) return sceneManagerState().building;
    if (Scene* active = GetActiveScene()) return active;
    // Objects made before any scene was loaded (tests, the host's set-up) get an implicit scene.
    sceneManagerState().scenes.push_back(std::make_unique<Scene>("Untitled"));
    sceneManagerState().scenes.back()->_loaded = true;
    return sceneManagerState().scenes.back().get();
}

// Climbs to the root first, so the whole tree moves and not just the given object. Null, or a tree
// already kept, is left as it is.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    if (!sceneManagerState().keptScene) {
        sceneManagerState().keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
        sceneManagerState().keptScene->_loaded = true;
    }
    if (object->scene() == sceneManagerState().keptScene.get()) return;
    // Between the two calls this local is the tree's owner; letting it go out of scope before
    // AttachTo takes it would free the object.
    std::unique_ptr<GameObject> self = object->DetachFromOwner();
    object->AttachTo(nullptr, sceneManagerState().keptScene.get(), std::move(self));
}

std::vector<GameObject*> SceneManager::AllRootObjects() {
    std::vector<GameObject*> roots;
    for (const auto& scene : sceneManagerState().scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(root);
    }
    if (sceneManagerState().keptScene) {
        for (GameObject* root : sceneManagerState().keptScene->GetRootGameObjects()) roots.push_back(root);
    }
    return roots;
}

Event<Scene&>& SceneManager::sceneLoaded() { return sceneManagerState().loaded; }

// Kept objects go first, then the scenes from last to first. Registered builders are left in
// place, so the same scenes can be loaded again, while subscribers to the loaded event are
// removed.
void SceneManager::Reset() {
    auto& state = sceneManagerState();
    state.pending.clear();
    // Destroy objects scene by scene, last loaded first, with their callbacks.
    if (state.keptScene) {
        for (GameObject* root : state.keptScene->GetRootGameObjects()) Object::DestroyImmediate(root);
        state.keptScene.reset();
    }
    while (!state.scenes.empty()) {
        for (GameObject* root : state.scenes.back()->GetRootGameObjects()) Object::DestroyImmediate(root);
        state.scenes.pop_back();
    }
    state.active = nullptr;
    state.building = nullptr;
    state.loaded.RemoveAll();
    NoteHierarchyChange();
}

}  // namespace engine
