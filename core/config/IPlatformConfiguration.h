// The traits of the platform the build runs on, as the app's code asks for them. The container
// serves lookups of this interface with the registered configuration. Main thread only.
#pragma once

#include <memory>

#include "ui/input/InputOrigins.h"

namespace corvalin {

class IPlatformConfiguration {
public:
    virtual ~IPlatformConfiguration() = default;

    // Whether voice input may be offered.
    virtual bool MicrophoneAvailable() const = 0;
    // Asks the platform to offer leaving the app (Back on the root window). A platform without such a
    // dialog does nothing.
    virtual void ShowExitApplicationDialog() = 0;
    // The platform's extra input origin, a new one on every call.
    virtual std::shared_ptr<IOrigin> PlatformInputOrigin() = 0;
    virtual bool HasPlatformSpecificOrigin() = 0;
    virtual bool BookmarksAvailable() = 0;
};

}  // namespace corvalin
