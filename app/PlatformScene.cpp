#include "app/PlatformScene.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/ui/Text.h"

namespace corvalin::host {

void RegisterPlatformScene() {
    engine::SceneManager::RegisterSceneBuilder(PLATFORM_SCENE, [](engine::Scene&) {
        using engine::GameObject;
        GameObject* rig = GameObject::Create("CameraRig");
        GameObject* head = GameObject::Create(HEAD, rig->transform());
        GameObject::Create("LeftEye", head->transform())->transform()->SetLocalPosition({-0.032f, 0, 0});
        GameObject::Create("RightEye", head->transform())->transform()->SetLocalPosition({0.032f, 0, 0});
        GameObject* loading = GameObject::Create(LOADING_TEXT);
        loading->transform()->SetLocalPosition({0, 0, 8});
        loading->AddComponent<engine::ui::Text>();
    });
}

}  // namespace corvalin::host
