// The traits of the platform the build runs on. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Interfaces.h"

namespace corvalin {

class IOrigin;

class IPlatformConfiguration {
public:
    CORVALIN_INTERFACES(IPlatformConfiguration);
    virtual ~IPlatformConfiguration() = default;
    virtual bool MicrophoneAvailable() const = 0;
    // Back on the root window asks for it; platforms without one do nothing.
    virtual void ShowExitApplicationDialog() = 0;
    // A new origin of the platform's own input, registered by the controller presenter.
    virtual std::shared_ptr<IOrigin> PlatformInputOrigin() = 0;
    virtual bool HasPlatformSpecificOrigin() const = 0;
    virtual bool BookmarksAvailable() const = 0;
};

// The platform half as the configuration itself uses it.
class IPlatformConfigurationInternal : public IPlatformConfiguration {
public:
    CORVALIN_INTERFACES(IPlatformConfigurationInternal, IPlatformConfiguration);
    virtual std::string PlatformName() const = 0;
    // The address of the remote configuration file.
    virtual std::string RemoteConfigurationFile() const = 0;
    virtual void PlatformInitializationCheck() = 0;
};

}  // namespace corvalin
