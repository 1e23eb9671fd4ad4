#include "app/PlatformScene.h"

#include "core/settings/StandartSkyboxListAsset.h"
#include "core/startup/InitializationPlatformComponent.h"
#include "core/util/CameraUtils.h"
#include "core/startup/InitializationProgressComponent.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin::host {
namespace {

// The loading label's view, telling the host each text as it is shown (several may be shown in one
// frame).
class HostProgressComponent : public InitializationProgressComponent {
public:
    explicit HostProgressComponent(std::function<void(const std::string&)> onText) : _onText(std::move(onText)) {}
    void SetText(const std::string& text) override {
        InitializationProgressComponent::SetText(text);
        if (_onText) _onText(text);
    }

private:
    std::function<void(const std::string&)> _onText;
};

}  // namespace

void RegisterPlatformScene(std::function<void(const std::string&)> onLoadingText) {
    engine::SceneManager::RegisterSceneBuilder(PLATFORM_SCENE, [onLoadingText](engine::Scene&) {
        using engine::GameObject;
        GameObject* rig = GameObject::Create(CAMERA_RIG);
        // The head pose turns every camera of the rig; the gaze comes from the main camera between the
        // two eye cameras.
        GameObject* head = GameObject::Create(HEAD, rig->transform());
        head->SetTag("MainCamera");
        head->AddComponent<engine::Camera>()->SetStereoTargetEye(engine::StereoTargetEyeMask::Both);
        head->AddComponent<CameraUtils>()->SetCameraTransform(head->transform());
        // The eyes are the head's siblings: the head pose turns each camera of the rig by itself.
        engine::Camera* eyeCameras[2] = {nullptr, nullptr};
        const std::pair<const char*, engine::StereoTargetEyeMask> eyes[] = {
            {"LeftEye", engine::StereoTargetEyeMask::Left}, {"RightEye", engine::StereoTargetEyeMask::Right}};
        for (int i = 0; i < 2; ++i) {
            GameObject* eye = GameObject::Create(eyes[i].first, rig->transform());
            eye->transform()->SetLocalPosition({i == 0 ? -0.032f : 0.032f, 0, 0});
            eyeCameras[i] = eye->AddComponent<engine::Camera>();
            eyeCameras[i]->SetStereoTargetEye(eyes[i].second);
        }
        engine::Camera* leftCamera = eyeCameras[0];
        engine::Camera* rightCamera = eyeCameras[1];

        GameObject* loading = GameObject::Create(LOADING_TEXT);
        loading->transform()->SetLocalPosition({0, 0, 8});
        auto* label = loading->AddComponent<engine::ui::Text>();
        auto* progress = loading->AddComponent<HostProgressComponent>(onLoadingText);
        progress->SetLoadingProcessText(label);

        // The app's texts, in English until start-up applies the device language.
        auto* localisation = GameObject::Create("Localisation")
                                 ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");

        GameObject* initialization = GameObject::Create("Initialization");
        auto* platform = initialization->AddComponent<InitializationPlatformComponent>();
        platform->SetCameraTransform(rig->transform());
        platform->SetEyeCameras(leftCamera, rightCamera);
        platform->SetInitializationProgressComponent(progress);
        platform->SetStandartSkyboxList(StandartSkyboxListAsset::Load());
        platform->SetLocalisationProvider(localisation);
    });
}

}  // namespace corvalin::host
