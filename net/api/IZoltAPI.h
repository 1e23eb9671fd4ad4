// The maker's ranked video list and the resource lists of deck sources. Main thread only: the
// callbacks run and the promises settle there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Promise.h"

namespace corvalin {

class RemoteVideoItemDescription;
namespace Data::V4::Generated {
struct Resource;
}

class IZoltAPI {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using Resources = std::vector<std::shared_ptr<Data::V4::Generated::Resource>>;
    using SuccessCallback = std::function<void(const Items& items, int pageCount)>;
    using FailureCallback = std::function<void(const std::string& failure)>;

    virtual ~IZoltAPI() = default;

    // One page (counted from 0) of the ranked list; later exactly one of the callbacks (when given)
    // is called. `reactions` absent or empty: no reaction filter.
    virtual void RequestZolt(int page, int perPage, const std::string& filter, SuccessCallback onSuccess,
                             const std::optional<std::vector<std::string>>& reactions, const std::string& sort,
                             FailureCallback onFailure, bool isTrending) = 0;
    // Every resource of a deck source's list on the maker's API ("v2/" and the source's path).
    virtual engine::Promise<Resources> RequestSourceDeck(const std::string& sourceName, int page, int perPage,
                                                         const std::string& filter,
                                                         const std::optional<std::vector<std::string>>& reactions,
                                                         const std::string& sort, bool isTrending) = 0;
};

}  // namespace corvalin
