// Bases of the windows and environments whose screens are not built yet, so that the navigator
// registers, opens, shows, hides and closes them by name exactly as it will the real ones, and the
// screen that replaces a placeholder takes over a registry entry that already works.
//
// A placeholder window shows nothing and holds no modals; it counts the open operations it was
// given, and each subclass keeps the arguments of the last one. A placeholder environment only
// answers its type. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "ui/navigation/IEnvironment.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"

namespace corvalin {

class PlaceholderWindowBase : public engine::Component, public IWindow {
public:
    void Show() override {}
    void Hide() override {}
    void Close() override {}

    // How many open operations the window was given.
    int openCount() const { return _openCount; }

protected:
    void Opened() { ++_openCount; }

private:
    int _openCount = 0;
};

template <EnvironmentType Env>
class PlaceholderWindow : public PlaceholderWindowBase {
public:
    EnvironmentType Environment() override { return Env; }
};

// A placeholder of a window that Back first asks to close its modals: it never has one open.
template <EnvironmentType Env>
class PlaceholderModalContainedWindow : public PlaceholderWindow<Env>, public IModalContainedWindow {
public:
    bool TryCloseModalWindows() override { return false; }
};

template <EnvironmentType Env>
class PlaceholderEnvironment : public engine::Component, public IEnvironment {
public:
    corvalin::EnvironmentType EnvironmentType() const override { return Env; }
};

}  // namespace corvalin
