#include "app/MainScene.h"

#include "app/PlatformScene.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationMainComponent.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/input/AngledCanvasGroupFader.h"
#include "ui/input/AppInputComponent.h"
#include "ui/input/AutoclickComponent.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/DialogsBuilder.h"
#include "ui/scenes/TextInputBuilder.h"
#include "ui/input/ActivateObjectIfXRotHigher.h"
#include "ui/input/FollowCameraYRotation.h"
#include "ui/input/RecenterComponent.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin::host {
namespace {

// The gaze reticle with its ring: the dwell-click view and the gaze's ray source. It fades by the
// head's pitch while the player (once there) hides its panel; until then the fader stays inactive
// and the reticle fully visible.
AutoclickComponent* BuildReticle() {
    using engine::GameObject;
    GameObject* reticle = GameObject::Create("Reticle");
    GameObject* ring = GameObject::Create("Ring", reticle->transform());
    AutoclickComponent::SceneValues values;
    values.autoclickTransform = reticle->transform();
    values.circleTransform = ring->transform();
    auto* gaze = reticle->AddComponent<AutoclickComponent>(values);
    AngledCanvasGroupFader::SceneValues fader;
    GameObject* head = GameObject::Find(HEAD);
    fader.transformToTest = head ? head->transform() : nullptr;
    fader.canvasGroup = reticle->AddComponent<engine::CanvasGroup>();
    reticle->AddComponent<AngledCanvasGroupFader>(fader);
    return gaze;
}

}  // namespace

void RegisterMainScene() {
    engine::SceneManager::RegisterSceneBuilder(Initialization::MAIN_SCENE_PATH, [](engine::Scene&) {
        using engine::GameObject;
        GameObject* camera = GameObject::Create("MainCamera");
        camera->transform()->SetPosition({0, 0, 0});
        GameObject* navigationRoot = GameObject::Create("NavigationRoot");
        // The windows and environments (the projection spheres among them) are scene data, there
        // when start-up registers the main scene's presenters.
        BuildWindowRoot(navigationRoot->transform());
        // The recenter control circles the viewer 8 units out and 9.5 below the eyes (about 50
        // degrees down, beyond the reticle's 8 units, from where the gaze ray starts); its button
        // shows from 45 degrees down.
        GameObject* recenter = GameObject::Create("Recenter");
        recenter->SetActive(false);
        recenter->transform()->SetPosition({0, -9.5f, 8});
        auto* follower = recenter->AddComponent<FollowCameraYRotation>(recenter->transform());
        recenter->AddComponent<ActivateObjectIfXRotHigher>(nullptr);
        recenter->AddComponent<RecenterComponent>(follower);

        auto* input = GameObject::Create("AppInput")->AddComponent<AppInputComponent>();
        AutoclickComponent* gaze = BuildReticle();

        auto* view = GameObject::Create("InitializationMain")->AddComponent<InitializationMainComponent>();
        view->SetMainCameraTransform(camera->transform());
        view->SetNavigationRoot(navigationRoot->transform());
        view->SetRecenterObject(recenter);
        view->SetBottomButtons(BuildBottomButtons());
        view->SetAppInputComponent(input);
        view->SetAutoclickComponent(gaze);
        // The toast, the warning dialog (dimming the windows under the navigation root), the
        // quitting screen and the flip popup.
        view->SetWarningDialog(BuildDialogs(navigationRoot->transform()).warning);
        // The text input panel, hidden until a screen asks for text; building it opens the pinyin decoder.
        view->SetTextInputComponent(BuildTextInputPanel().panel);
    });
}

}  // namespace corvalin::host
