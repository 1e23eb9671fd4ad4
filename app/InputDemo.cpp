/*
 * Places two clickable boxes before the viewer and prints what the app's input does to them. The
 * input side calls each box's click, focus and hover methods, which print straight through the
 * host. Dwell progress comes another way: a watcher added to the host polls the reticle and prints
 * when the quarter it has reached changes.
 */
#include "app/InputDemo.h"

#include <cmath>
#include <memory>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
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
    // Borrowed, not owned: the host must outlive the buttons, since each event prints through it.
    DesktopHost* _host;
};

// Yaw 0 is straight ahead on +z and a positive yaw lies to the right: -20 degrees gives x = -4.1,
// z = 11.3. Turning the box by the same yaw keeps its thin side along the line of sight.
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
    PlaceButton(host, "ButtonLeft", -20);
    PlaceButton(host, "ButtonRight", 20);

    // The main scene's reticle, once start-up has registered the main scene's input (its presenter
    // needs it).
    host.AddWatcher([gazeRef = engine::Ref<AutoclickComponent>(), shown = 0](DesktopHost& h) mutable {
        // The search repeats on each call until it finds the component, and waits for AppInput to
        // be registered first.
        if (!gazeRef && Container::GetInstance<AppInput>()) gazeRef = engine::WatchObjectOfType<AutoclickComponent>(true);
        if (!gazeRef) return;
        float fill = gazeRef->Presenter()->Selection() / Autoclick::SELECTION_DURATION;
        // The small addend keeps a quotient just under a mark from rounding down: a fill of
        // 0.49999 gives 2.00006, so quarter 2 and "50%".
        int quarter = static_cast<int>(std::floor(fill * 4.0f + 1e-4f));
        if (quarter > 4) quarter = 4;
        // A fall to 0 is stored without printing, so the next dwell reports its marks anew.
        if (quarter != shown) {
            if (quarter > 0) h.Print("dwell ring " + std::to_string(quarter * 25) + "%");
            shown = quarter;
        }
    });
}

}  // namespace corvalin::host
