/*
 * Keeps a stack of opened windows with the current one last, and switches windows and environments
 * by turning their scene objects on and off. Init fills the lookup tables first: windows by object
 * name, environments by type. BeforeOpenWindow hides the old top and pushes the new window, and
 * Show activates a window with its environment. Back lets the top window close a modal, then
 * either asks for exit or returns to the window below.
 */
#include "ui/navigation/CommonNavigation.h"

#include "core/events/ApplicationQuit.h"
#include "core/events/CloseTextInputEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Resources.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "ui/navigation/IBackHandler.h"
#include "ui/navigation/IModalContainedWindow.h"

namespace corvalin {
namespace {

// Windows and environments are scene components: their object is what the navigator switches.
template <typename T>
engine::GameObject* ObjectOf(T* item) {
    // The interface and the component are two sides of one object, so the cast has to go through
    // its runtime type.
    auto* component = dynamic_cast<engine::Component*>(item);
    ENGINE_ASSERT(component != nullptr, "navigator windows and environments are scene components");
    return component->gameObject();
}

}  // namespace

void CommonNavigation::Init(engine::GameObject* root) {
    ENGINE_ASSERT_MAIN_THREAD();
    ENGINE_ASSERT(root != nullptr, "CommonNavigation::Init needs the window root");
    for (IWindow* window : root->GetComponentsInChildren<IWindow>(true)) {
        auto* component = dynamic_cast<engine::Component*>(window);
        if (!component) continue;
        const std::string& name = component->gameObject()->name();
        // Object names are the keys, so two windows with one name throw, and so does a second Init
        // on a root that has windows.
        if (!_windows.emplace(name, window).second) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
        }
    }
    // On the first Init the window table is full here but no environment is registered yet, so
    // showing a window at this point would throw.
    InitWindows();
    for (IEnvironment* environment : root->GetComponentsInChildren<IEnvironment>(true)) {
        // Unlike a window, a second environment of the same type silently replaces the first.
        _environments[environment->EnvironmentType()] = environment;
    }
}

void CommonNavigation::BeforeOpenWindow(IWindow* window) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Checked before anything changes: a window that cannot be shown leaves the stack, the shown
    // window and the environment as they were.
    EnvironmentFor(window);
    if (!_openedWindows.empty()) {
        IWindow* top = _openedWindows.back();
        // Opening the top window again changes nothing. One lower down is pushed once more: A over
        // [A, B] gives [A, B, A].
        if (top == window) return;
        Hide(top);
    }
    // Textures of the windows left behind may be freed; the open does not wait for it.
    engine::Resources::UnloadUnusedAssets();
    // The window is only recorded here; it becomes active in Show.
    _openedWindows.push_back(window);
}

void CommonNavigation::Show(IWindow* window) {
    // The object and its environment are active before the window's own Show runs. Hide goes the
    // other way round, so the window's Hide still runs on an active object.
    ObjectOf(window)->SetActive(true);
    SetupEnvironment(window);
    window->Show();
}

void CommonNavigation::Hide(IWindow* window) {
    window->Hide();
    ObjectOf(window)->SetActive(false);
}

IEnvironment* CommonNavigation::EnvironmentFor(IWindow* window) const {
    const EnvironmentType type = window->Environment();
    auto found = _environments.find(type);
    if (found == _environments.end()) {
        throw engine::KeyNotFoundException(std::string("The given key '") + ToString(type) +
                                           "' was not present in the dictionary.");
    }
    return found->second;
}

void CommonNavigation::SetupEnvironment(IWindow* window) {
    IEnvironment* next = EnvironmentFor(window);
    // Windows that share an environment keep it on, without switching it off and on between them.
    if (next == _currentEnvironment) return;
    if (_currentEnvironment) ObjectOf(_currentEnvironment)->SetActive(false);
    _currentEnvironment = next;
    ObjectOf(_currentEnvironment)->SetActive(true);
}

void CommonNavigation::Back() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_openedWindows.empty()) return;
    IWindow* top = _openedWindows.back();
    // Modals come before the exit check, so Back on the last window closes its open modal instead
    // of asking to quit.
    if (auto* holder = dynamic_cast<IModalContainedWindow*>(top); holder && holder->TryCloseModalWindows()) return;
    if (AsksForExit(top)) {
        AskForExitDialog();
        return;
    }

    // AsksForExit was false, so at least two windows are stacked and back() stays valid after the
    // pop: [A, B] leaves A as next.
    _openedWindows.pop_back();
    IWindow* next = _openedWindows.back();
    EventPipe::Post(CloseTextInputEvent{});
    // The leaving window is hidden, told of the Back and closed before the next one is shown.
    Hide(top);
    if (auto* handler = dynamic_cast<IBackHandler*>(top)) handler->OnBack();
    top->Close();
    Show(next);
}

bool CommonNavigation::AsksForExit(IWindow* top) const {
    // Under Video360 and VideoPlaylist one panel type acts as the root: Back on it asks for exit
    // even with other windows below.
    switch (RoutingOverride) {
        case RoutingOverrideValue::None:
        case RoutingOverrideValue::Browser: break;
        case RoutingOverrideValue::Video360:
            if (dynamic_cast<YoutubeAppPlaylistsPanel*>(top)) return true;
            break;
        case RoutingOverrideValue::VideoPlaylist:
            if (dynamic_cast<YoutubeAppPanel*>(top)) return true;
            break;
        default: throw engine::ArgumentOutOfRangeException();
    }
    // The last window is never popped, whatever the routing.
    return _openedWindows.size() == 1;
}

void CommonNavigation::AskForExitDialog() {
    // Without a configuration no dialog appears, and Back leaves the window open.
    if (_configuration) _configuration->ShowExitApplicationDialog();
}

void CommonNavigation::CloseApplication() {
    ENGINE_ASSERT_MAIN_THREAD();
    // This only posts the event; no window is closed here.
    EventPipe::Post(ApplicationQuit{});
}

engine::Promise<> CommonNavigation::ShowExitVr() { return engine::Promise<>::Resolved(); }

std::string CommonNavigation::NameOf(IWindow* window) const {
    // The table is keyed by name, so the way back from window to name is a linear search; an
    // unregistered window gives an empty name.
    for (const auto& [name, registered] : _windows) {
        if (registered == window) return name;
    }
    return {};
}

}  // namespace corvalin
