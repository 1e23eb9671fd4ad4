// A window that can hold modal windows (or a modal tutorial) open over itself; Back closes those
// before it leaves the window. Main thread only.
#pragma once

namespace corvalin {

class IModalContainedWindow {
public:
    virtual ~IModalContainedWindow() = default;
    // Closes the modals the window holds open; true when at least one was closed, false when none
    // was open.
    virtual bool TryCloseModalWindows() = 0;
};

}  // namespace corvalin
