// The navigator's base: the registry of the app's windows by object name, the stack of the windows
// the user has opened, the scene environments, Back and the close-application button. The only way
// a window opens is an open operation of the concrete navigator (Navigation), which runs
// BeforeOpenWindow, the window's own open operation and AfterOpenWindow.
//
// Made once by start-up and kept for the run; its marked fields are filled at construction. The
// windows and environments are scene components that live for the whole run; the navigator refers
// to them and owns none. Main thread only: it is called from per-frame updates, click handlers and
// promise continuations; nothing is locked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/config/IPlatformConfiguration.h"
#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/Promise.h"
#include "ui/input/InputObservers.h"
#include "ui/navigation/EnvironmentType.h"
#include "ui/navigation/IEnvironment.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/RoutingOverrideValue.h"

namespace engine {
class GameObject;
}

namespace corvalin {

class CommonNavigation : public Injected, public IButtonsObserver {
public:
    using WindowMap = std::map<std::string, IWindow*>;

    // One value for the process, set at most once by start routing before the user can press Back.
    static inline RoutingOverrideValue RoutingOverride = RoutingOverrideValue::None;

    ~CommonNavigation() override = default;

    // Registers every window (by its object's name) and every environment (by its type) found under
    // `root`, inactive objects included, then resolves the concrete navigator's windows. Activates
    // and deactivates nothing. Called once, by start-up. A window name found twice throws
    // engine::ArgumentException and ends the registration there (InitWindows does not run).
    void Init(engine::GameObject* root);

    // The first half of every open operation: unless `window` is already on top, hides the top
    // window, starts the engine's release of unreferenced assets (not waited for) and pushes
    // `window`. A window whose environment was not registered throws
    // engine::KeyNotFoundException first, changing nothing.
    void BeforeOpenWindow(IWindow* window);
    // The second half: Show(window).
    void AfterOpenWindow(IWindow* window) { Show(window); }

    // Activates the window's object, sets up its environment, then calls its Show().
    void Show(IWindow* window);
    // Calls the window's Hide(), then deactivates its object. The stack is not changed.
    void Hide(IWindow* window);
    // Switches to the environment the window needs; nothing happens when it is current already.
    // Throws engine::KeyNotFoundException, changing nothing, when no environment of that type was
    // registered.
    void SetupEnvironment(IWindow* window);

    // Back: closes the top window's modals, or asks for the exit dialog on the last window (or the
    // routed window), or pops the top window and shows the one below. Nothing without windows.
    void Back() override;
    // Posts ApplicationQuit on the event bus and does nothing else (the close button).
    void CloseApplication() override;
    // Already resolved.
    engine::Promise<> ShowExitVr();

    // Read access for the host and for tests.
    const WindowMap& Windows() const { return _windows; }
    // Bottom first, top (the window on show) last.
    const std::vector<IWindow*>& OpenedWindows() const { return _openedWindows; }
    IEnvironment* CurrentEnvironment() const { return _currentEnvironment; }
    // The object name the window was registered under, or empty.
    std::string NameOf(IWindow* window) const;

protected:
    CommonNavigation() = default;

    // Resolves the concrete navigator's typed windows from Windows().
    virtual void InitWindows() = 0;

private:
    // Routing rules of Back for the top window: true when Back must ask for the exit dialog.
    bool AsksForExit(IWindow* top) const;
    void AskForExitDialog();
    // The registered environment of the window's type; throws engine::KeyNotFoundException.
    IEnvironment* EnvironmentFor(IWindow* window) const;

    Inject<IPlatformConfiguration> _configuration{this};
    WindowMap _windows;
    std::vector<IWindow*> _openedWindows;  // a window may stand in it more than once, never twice in a row
    std::map<EnvironmentType, IEnvironment*> _environments;
    IEnvironment* _currentEnvironment = nullptr;
};

}  // namespace corvalin
