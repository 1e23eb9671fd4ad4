// Base of development tools that walk every loaded scene: a tool derives, overrides the visits it
// needs and calls Crawl(). The walk goes scene by scene in the scene manager's order (scenes not
// loaded are skipped), root by root; below each root it visits the objects depth first, an object
// before its children, then the components of type T on the root and all its descendants, inactive
// objects included. A component slot whose type is missing (engine::MissingComponent) is reported
// in the engine's error log as "missing Componemt in child " + the path of the object holding it,
// and the walk goes on. Nothing is changed by the walk itself. Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MissingComponent.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

// What a derived tool may hand to CrawlMethod and CrawlField; the walk itself never makes one.
struct CrawledMethodInfo {
    std::string name;
};
struct CrawledFieldInfo {
    std::string name;
    std::string typeName;
};

namespace scene_crawler {

// The parent of the first object, depth first below `t` (t itself not examined), that holds a
// missing component; null when there is none.
engine::Transform* FindParentOfMissing(engine::Transform* t);
// "\Root\Panel\Button": each ancestor's name, then t's, each after one backslash.
std::string GetPathInScene(const engine::Transform* t);
bool HasMissingComponent(const engine::GameObject& object);

}  // namespace scene_crawler

template <typename T>
class AbstractSceneCrawler {
public:
    virtual ~AbstractSceneCrawler() = default;

    void Crawl() {
        for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
            engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
            if (!scene || !scene->isLoaded()) continue;
            CrawlScene(*scene);
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                CrawlRootObject(root);
                CrawlChildrenObjects(root);
                CrawlComponents(root);
            }
        }
    }

    // Every descendant of `go`, depth first, each before its own children.
    void CrawlChildrenObjects(engine::GameObject* go) {
        for (std::size_t i = 0; i < go->childCount(); ++i) {
            engine::GameObject* child = go->GetChild(i);
            CrawlObject(child);
            CrawlChildrenObjects(child);
        }
    }

    static engine::Transform* FindParentOfMissing(engine::Transform* t) { return scene_crawler::FindParentOfMissing(t); }
    static std::string GetPathInScene(const engine::Transform* t) { return scene_crawler::GetPathInScene(t); }

protected:
    virtual void CrawlObject(engine::GameObject* go) { (void)go; }
    virtual void CrawlScene(engine::Scene& scene) { (void)scene; }
    virtual void CrawlRootObject(engine::GameObject* rootObject) { (void)rootObject; }
    virtual void CrawlComponent(T* component) { (void)component; }
    virtual void CrawlMethod(const CrawledMethodInfo& methodInfo) { (void)methodInfo; }
    virtual void CrawlField(T* obj, const CrawledFieldInfo& fieldInfo) {
        (void)obj;
        (void)fieldInfo;
    }

private:
    void CrawlComponents(engine::GameObject* root) {
        root->ForEachInTree(
            [this](engine::GameObject* object) {
                for (const auto& slot : object->components()) {
                    if (!slot->IsAlive()) continue;
                    if (dynamic_cast<engine::MissingComponent*>(slot.get())) {
                        engine::Debug::LogError("missing Componemt in child " + GetPathInScene(object->transform()));
                    } else if (auto* component = dynamic_cast<T*>(slot.get())) {
                        CrawlComponent(component);
                    }
                }
            },
            true);
    }
};

}  // namespace corvalin
