// The request factory of the maker's API: each operation returns a new request for the base address
// followed by the relative path (which never begins with "/"), with the method set and everything
// else at its default. It is also the app's login manager, so a container lookup of ILoginManager
// finds the registered networking manager. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Interfaces.h"
#include "net/login/ILoginManager.h"
#include "net/request/INetworkingRequest.h"

namespace corvalin {

class INetworkingManager : public ILoginManager {
public:
    CORVALIN_INTERFACES(INetworkingManager, ILoginManager);

    virtual std::shared_ptr<INetworkingRequest> Get(const std::string& path) = 0;
    virtual std::shared_ptr<INetworkingRequest> Head(const std::string& path) = 0;
    virtual std::shared_ptr<INetworkingRequest> Post(const std::string& path) = 0;
    virtual std::shared_ptr<INetworkingRequest> Put(const std::string& path) = 0;
    virtual std::shared_ptr<INetworkingRequest> Delete(const std::string& path) = 0;
};

}  // namespace corvalin
