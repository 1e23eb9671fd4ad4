// The one object through which the app reads its switches: the remote values, the platform traits
// and the client headers of every request to the maker's API. Main thread only.
#pragma once

#include <string>

#include "core/config/IPlatformConfiguration.h"
#include "core/config/IRemoteConfiguration.h"

namespace corvalin {

class IConfiguration : public IRemoteConfiguration, public IPlatformConfiguration {
public:
    CORVALIN_INTERFACES(IConfiguration, IRemoteConfiguration, IPlatformConfiguration);
    // "x-client-platform": built on first use and kept.
    virtual const std::string& ClientPlatformHeader() = 0;
    // "x-client-version": the application's version, read on every call.
    virtual std::string ClientVersionNameHeader() const = 0;
};

}  // namespace corvalin
