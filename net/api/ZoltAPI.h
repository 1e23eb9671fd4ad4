// The older client of the ranked video list ("zolt"), used by the rooms' video chooser. Its
// networking manager is injected at construction. A failing reply gives the failure callback the
// reply's error text alone; a body that cannot be read gives the reading error's message.
// Stateless between calls. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "net/request/INetworkingManager.h"

namespace corvalin {

class RemoteVideoItemDescription;

class ZoltAPI : public Injected {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using SuccessCallback = std::function<void(const Items& items, int pageCount)>;
    using FailureCallback = std::function<void(const std::string& failure)>;

    static constexpr const char* PATH = "zolt";

    ZoltAPI() = default;

    // One page (counted from 0); later exactly one of the callbacks (when given) is called.
    void getZolt(SuccessCallback success, FailureCallback failure, int page, int perPage, const std::string& sort,
                 const std::string& filter, const std::optional<std::set<std::string>>& reactions);

private:
    Inject<INetworkingManager> _networkingManager{this};
};

}  // namespace corvalin
