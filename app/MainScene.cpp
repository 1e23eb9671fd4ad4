#include "app/MainScene.h"

#include "core/startup/Initialization.h"
#include "core/startup/InitializationMainComponent.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"

namespace corvalin::host {

void RegisterMainScene() {
    engine::SceneManager::RegisterSceneBuilder(Initialization::MAIN_SCENE_PATH, [](engine::Scene&) {
        using engine::GameObject;
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform()->SetPosition({0, 0, 0});
        GameObject* navigationRoot = GameObject::Create("NavigationRoot");
        GameObject* recenter = GameObject::Create("Recenter");
        recenter->SetActive(false);

        auto* view = GameObject::Create("InitializationMain")->AddComponent<InitializationMainComponent>();
        view->SetMainCameraTransform(camera->transform());
        view->SetNavigationRoot(navigationRoot->transform());
        view->SetRecenterObject(recenter);
    });
}

}  // namespace corvalin::host
