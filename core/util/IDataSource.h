// A source of elements with a cache: elements already fetched are answered from the cache without a
// request; a fetch returns a promise of the whole sequence the arguments ask for. TArgs derives
// from IDataSourceFetchArgs. Main thread only (promises are).
#pragma once

#include <string>
#include <vector>

#include "engine/async/Promise.h"

namespace corvalin {

// What a fetch asks for: how many elements to skip and how many to deliver at most. A source may
// document that it ignores them.
class IDataSourceFetchArgs {
public:
    virtual ~IDataSourceFetchArgs() = default;
    virtual int Skip() const = 0;
    virtual int Limit() const = 0;
};

template <typename TArgs, typename TElement>
class IDataSource {
public:
    virtual ~IDataSource() = default;
    // True and the cached element when the cache holds `id`; never requests anything.
    virtual bool TryGetFromCache(const std::string& id, TElement& element) const = 0;
    virtual engine::Promise<std::vector<TElement>> Fetch(const TArgs& args) = 0;
};

}  // namespace corvalin
