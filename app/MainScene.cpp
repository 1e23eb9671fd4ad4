#include "app/MainScene.h"

#include "core/startup/Initialization.h"
#include "core/startup/InitializationMainComponent.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "ui/scenes/DialogsBuilder.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin::host {

void RegisterMainScene() {
    engine::SceneManager::RegisterSceneBuilder(Initialization::MAIN_SCENE_PATH, [](engine::Scene&) {
        using engine::GameObject;
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform()->SetPosition({0, 0, 0});
        GameObject* navigationRoot = GameObject::Create("NavigationRoot");
        // The windows and environments (the projection spheres among them) are scene data, there
        // when start-up registers the main scene's presenters.
        BuildWindowRoot(navigationRoot->transform());
        GameObject* recenter = GameObject::Create("Recenter");
        recenter->SetActive(false);

        auto* view = GameObject::Create("InitializationMain")->AddComponent<InitializationMainComponent>();
        view->SetMainCameraTransform(camera->transform());
        view->SetNavigationRoot(navigationRoot->transform());
        view->SetRecenterObject(recenter);
        // The toast, the warning dialog (dimming the windows under the navigation root), the
        // quitting screen and the flip popup.
        view->SetWarningDialog(BuildDialogs(navigationRoot->transform()).warning);
    });
}

}  // namespace corvalin::host
