/*
 * Prints changes in the navigator's window stack, window visibility and environment by comparing
 * them with copies kept from the previous watcher call. Until the container gives both the
 * navigator and the input, and the navigator has its main window, each call returns early. The
 * first call that finds them adds the close-button origin and the quit listener, then goes
 * straight on to the first comparison. Quitting is reported by event instead of by polling.
 */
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
#include "ui/navigation/MainWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin::host {
namespace {

// Registers its own address for as long as it lives, so it must stay in place; the owner holds it
// by pointer, and the destructor takes the address out of the pipe again.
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
    // The input is given only a raw pointer to this origin, so the object has to be kept here
    // while the input may use it.
    std::unique_ptr<GooglevrSpecificOrigin> platformOrigin;
    std::unique_ptr<QuitListener> quitListener;
    std::vector<std::string> stack;
    // The last printed state by window name; a name not in the map has never been printed.
    std::map<std::string, bool> shown;
    std::string environment;
};

// Start-up has made the navigator, registered the windows and given it the input's buttons; the
// host adds the platform's close-button origin (the controller that would add it is not in the
// platform scene).
void Attach(DesktopHost& host, NavigationDemo& demo, std::shared_ptr<Navigation> made,
            const std::shared_ptr<AppInput>& input) {
    demo.navigation = std::move(made);
    demo.platformOrigin = std::make_unique<GooglevrSpecificOrigin>();
    input->RegisterOrigin(demo.platformOrigin.get());
    demo.quitListener = std::make_unique<QuitListener>(host);
}

void PrintChanges(DesktopHost& host, NavigationDemo& demo) {
    const Navigation& navigation = *demo.navigation;
    std::vector<std::string> stack;
    for (IWindow* window : navigation.OpenedWindows()) stack.push_back(navigation.NameOf(window));
    std::size_t common = 0;
    while (common < stack.size() && common < demo.stack.size() && stack[common] == demo.stack[common]) ++common;
    // Windows above the shared bottom part of both stacks are closed from the top down, then the
    // new ones are opened upwards. Going from A, B, C to A, D prints C closed, B closed, D opened.
    for (std::size_t i = demo.stack.size(); i-- > common;) host.Print("window closed: " + demo.stack[i]);
    for (std::size_t i = common; i < stack.size(); ++i) host.Print("window opened: " + stack[i]);

    // Hidden before shown, as the navigator does it.
    for (bool active : {false, true}) {
        for (const auto& [name, window] : navigation.Windows()) {
            if (dynamic_cast<engine::Component*>(window)->gameObject()->activeSelf() != active) continue;
            auto known = demo.shown.find(name);
            // A window first seen inactive is neither printed nor stored, so start-up does not
            // list every hidden window. One first seen active is printed.
            if (known == demo.shown.end() ? !active : known->second == active) continue;
            host.Print(std::string(active ? "window shown: " : "window hidden: ") + name);
            demo.shown[name] = active;
        }
    }
    // Compares names, not just sizes, so replacing the top window prints the depth again though it
    // is unchanged. The old stack is needed here and is overwritten only afterwards.
    if (stack != demo.stack) host.Print("stack depth: " + std::to_string(stack.size()));
    demo.stack = std::move(stack);

    IEnvironment* current = navigation.CurrentEnvironment();
    std::string environment = current ? ToString(current->EnvironmentType()) : "none";
    // The stored text starts empty, so the first call prints a line even when there is no
    // environment.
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
            std::shared_ptr<Navigation> navigation = Container::GetInstance<Navigation>();
            std::shared_ptr<AppInput> input = Container::GetInstance<AppInput>();
            if (!navigation || !input || !navigation->MainWindowField) return;
            Attach(h, *demo, std::move(navigation), input);
        }
        PrintChanges(h, *demo);
    });
}

}  // namespace corvalin::host
