#include "app/NavigationDemo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/MainWindowDemo.h"
#include "core/di/Container.h"
#include "core/events/ApplicationQuit.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "ui/input/AppInput.h"
#include "ui/input/GooglevrSpecificOrigin.h"
#include "social/profile/ProfileWindow.h"
#include "ui/navigation/MainWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin::host {
namespace {

// Where the demo rows sit in their window: 8 units ahead and 2 below the eyes ("look 0 -14") once
// the window root stands at the default viewing distance of 3.
const engine::Vector3 ROW_POSITION(0, -2, 5);

class QuitListener : public IEventHandler<ApplicationQuit> {
public:
    explicit QuitListener(DesktopHost& host) : _host(host) { EventPipe::Register<ApplicationQuit>(this); }
    ~QuitListener() override { EventPipe::Unregister<ApplicationQuit>(this); }
    void OnEvent(ApplicationQuit) override { _host.Print("ApplicationQuit posted"); }

private:
    DesktopHost& _host;
};

// Everything the demo made, kept for the host's run.
struct NavigationDemo {
    std::shared_ptr<Navigation> navigation;
    std::unique_ptr<GooglevrSpecificOrigin> platformOrigin;
    std::unique_ptr<QuitListener> quitListener;
    std::vector<std::unique_ptr<BottomPanel>> panels;
    std::vector<std::string> stack;
    std::map<std::string, bool> shown;
    std::string environment;
};

engine::Transform* RowAnchor(IWindow* window) {
    auto* component = dynamic_cast<engine::Component*>(window);
    engine::GameObject* anchor = engine::GameObject::Create("BottomPanel", component->transform());
    anchor->transform()->SetLocalPosition(ROW_POSITION);
    return anchor->transform();
}

void AddRow(DesktopHost& host, NavigationDemo& demo, IWindow* window, BottomPanel::Infos infos, bool withBack) {
    auto panel = std::make_unique<BottomPanel>(RowAnchor(window), std::move(infos), withBack);
    panel->CreateButtons();
    PrintBottomButtonClicks(host, *panel);
    demo.panels.push_back(std::move(panel));
}

void Attach(DesktopHost& host, NavigationDemo& demo, engine::GameObject* navigationRoot) {
    if (!navigationRoot->transform()->Find(WINDOW_ROOT)) BuildWindowRoot(navigationRoot->transform());
    // The main scene's bottom buttons, which start-up registered; a scene without them gets its own.
    if (!Container::GetInstance<BottomButtons>()) {
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The scene owns the component; the container only refers to it.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
    }

    demo.navigation = std::make_shared<Navigation>();
    Container::RegisterInstance<Navigation>(demo.navigation);
    demo.navigation->Init(navigationRoot);
    if (std::shared_ptr<AppInput> input = Container::GetInstance<AppInput>()) {
        demo.platformOrigin = std::make_unique<GooglevrSpecificOrigin>();
        input->RegisterOrigin(demo.platformOrigin.get());
        input->RegisterObserver(demo.navigation.get());
    }
    demo.quitListener = std::make_unique<QuitListener>(host);

    Navigation* navigation = demo.navigation.get();
    AddRow(host, demo, navigation->ProfileWindowField.get(), {}, true);
    navigation->OpenMainWindow();
}

void PrintChanges(DesktopHost& host, NavigationDemo& demo) {
    const Navigation& navigation = *demo.navigation;
    std::vector<std::string> stack;
    for (IWindow* window : navigation.OpenedWindows()) stack.push_back(navigation.NameOf(window));
    std::size_t common = 0;
    while (common < stack.size() && common < demo.stack.size() && stack[common] == demo.stack[common]) ++common;
    for (std::size_t i = demo.stack.size(); i-- > common;) host.Print("window closed: " + demo.stack[i]);
    for (std::size_t i = common; i < stack.size(); ++i) host.Print("window opened: " + stack[i]);

    // Hidden before shown, as the navigator does it.
    for (bool active : {false, true}) {
        for (const auto& [name, window] : navigation.Windows()) {
            if (dynamic_cast<engine::Component*>(window)->gameObject()->activeSelf() != active) continue;
            auto known = demo.shown.find(name);
            if (known == demo.shown.end() ? !active : known->second == active) continue;
            host.Print(std::string(active ? "window shown: " : "window hidden: ") + name);
            demo.shown[name] = active;
        }
    }
    if (stack != demo.stack) host.Print("stack depth: " + std::to_string(stack.size()));
    demo.stack = std::move(stack);

    IEnvironment* current = navigation.CurrentEnvironment();
    std::string environment = current ? ToString(current->EnvironmentType()) : "none";
    if (environment != demo.environment) {
        host.Print("environment: " + environment);
        demo.environment = environment;
    }
}

}  // namespace

void InstallNavigationDemo(DesktopHost& host) {
    auto demo = std::make_shared<NavigationDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        if (!demo->navigation) {
            engine::GameObject* root = engine::GameObject::Find("NavigationRoot");
            if (!root) return;
            Attach(h, *demo, root);
        }
        PrintChanges(h, *demo);
    });
}

}  // namespace corvalin::host
