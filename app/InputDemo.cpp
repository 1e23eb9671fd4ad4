#include "app/InputDemo.h"

#include <cmath>
#include <memory>

#include "app/DesktopHost.h"
#include "app/PlatformScene.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/input/AngledCanvasGroupFader.h"
#include "ui/input/AppInputComponent.h"
#include "ui/input/AutoclickComponent.h"

namespace corvalin::host {
namespace {

// A clickable box that tells the host what happens to it.
class DemoButton : public engine::Component, public ISimpleClickTarget, public IFocusTarget, public IHoverTarget {
public:
    explicit DemoButton(DesktopHost* host) : _host(host) {}
    bool AutoClickable() override { return true; }
    void Click() override { Say("click"); }
    void FocusIn() override { Say("focus in"); }
    void FocusOut() override { Say("focus out"); }
    void HoverIn() override { Say("hover in"); }
    void HoverOut() override { Say("hover out"); }

private:
    void Say(const char* what) { _host->Print(std::string(what) + ": " + gameObject()->name()); }
    DesktopHost* _host;
};

void PlaceButton(DesktopHost& host, const char* name, float yawDegrees) {
    float yaw = yawDegrees * 3.14159265f / 180.0f;
    engine::GameObject* button = engine::GameObject::Create(name);
    button->transform()->SetPosition(engine::Vector3(std::sin(yaw) * 12.0f, 0, std::cos(yaw) * 12.0f));
    button->transform()->SetRotation(engine::Quaternion::Euler(0, yawDegrees, 0));
    button->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(3, 2, 0.1f));
    button->AddComponent<DemoButton>(&host);
}

}  // namespace

void InstallInputDemo(DesktopHost& host) {
    engine::GameObject* input = engine::GameObject::Create("AppInput");
    auto* inputComponent = input->AddComponent<AppInputComponent>();
    Container::RegisterInstance<AppInput>(inputComponent->Presenter());

    engine::GameObject* reticle = engine::GameObject::Create("Reticle");
    engine::GameObject* ring = engine::GameObject::Create("Ring", reticle->transform());
    AutoclickComponent::SceneValues values;
    values.autoclickTransform = reticle->transform();
    values.circleTransform = ring->transform();
    auto* gaze = reticle->AddComponent<AutoclickComponent>(values);
    // The reticle fades by the head's pitch while the player (once there) hides its panel; until then
    // the fader stays inactive and the reticle fully visible.
    AngledCanvasGroupFader::SceneValues fader;
    engine::GameObject* head = engine::GameObject::Find(HEAD);
    fader.transformToTest = head ? head->transform() : nullptr;
    fader.canvasGroup = reticle->AddComponent<engine::CanvasGroup>();
    reticle->AddComponent<AngledCanvasGroupFader>(fader);
    gaze->Presenter();
    inputComponent->StartInteraction(gaze, nullptr);

    PlaceButton(host, "ButtonLeft", -20);
    PlaceButton(host, "ButtonRight", 20);

    engine::Ref<AutoclickComponent> gazeRef(gaze);
    host.AddWatcher([gazeRef, shown = 0](DesktopHost& h) mutable {
        if (!gazeRef) return;
        float fill = gazeRef->Presenter()->Selection() / Autoclick::SELECTION_DURATION;
        int quarter = static_cast<int>(std::floor(fill * 4.0f + 1e-4f));
        if (quarter > 4) quarter = 4;
        if (quarter != shown) {
            if (quarter > 0) h.Print("dwell ring " + std::to_string(quarter * 25) + "%");
            shown = quarter;
        }
    });
}

}  // namespace corvalin::host
