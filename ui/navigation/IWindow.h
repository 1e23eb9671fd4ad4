// A window of the app: a scene component that exists for the whole run under the window root and is
// shown and hidden by the navigator, never made per use. Its object's name is its key in the
// navigator's registry. Main thread only.
#pragma once

#include "ui/navigation/EnvironmentType.h"

namespace corvalin {

class IWindow {
public:
    virtual ~IWindow() = default;
    // The navigator has just activated the window's object and set up its environment.
    virtual void Show() = 0;
    // The navigator is about to deactivate the window's object.
    virtual void Hide() = 0;
    // Back has removed the window from the stack (after Hide).
    virtual void Close() = 0;
    virtual EnvironmentType Environment() = 0;
};

}  // namespace corvalin
