/*
 * Keeps a deck's resources free of repeats and ties observers to them. The list is filtered once,
 * in the constructor; the id lookup and the observer lists both go by position in that filtered
 * list, which holds because no method adds or removes resources later.
 */
#include "sources/decks/ResourceContainer.h"

#include <algorithm>
#include <set>

namespace corvalin {

ResourceContainer::Resources ResourceContainer::Distinct(const Resources& resources) {
    Resources distinct;
    distinct.reserve(resources.size());
    std::set<std::string> seen;
    for (const std::shared_ptr<Resource>& resource : resources) {
        if (!resource) continue;
        // insert reports false for an id already seen: ids a, b, a keep the first two entries.
        // Null entries were dropped above.
        if (resource->id && !seen.insert(*resource->id).second) continue;
        distinct.push_back(resource);
    }
    return distinct;
}

// The observer lists take their count from the filtered list, so _resourceList must stay declared
// before them.
ResourceContainer::ResourceContainer(const Resources& resources)
    : _resourceList(Distinct(resources)), _resourceUpdateObservers(_resourceList.size()) {
    for (std::size_t i = 0; i < _resourceList.size(); ++i) {
        if (_resourceList[i]->id) _resourceLookup.emplace(*_resourceList[i]->id, i);
    }
}

void ResourceContainer::RegisterResourceObserver(const std::string& resourceId, IResourceUpdateObserver* observer) {
    auto found = _resourceLookup.find(resourceId);
    if (found != _resourceLookup.end()) _resourceUpdateObservers[found->second].push_back(observer);
}

void ResourceContainer::UnRegisterResourceObserver(const std::string& resourceId, IResourceUpdateObserver* observer) {
    auto found = _resourceLookup.find(resourceId);
    if (found == _resourceLookup.end()) return;
    std::vector<IResourceUpdateObserver*>& observers = _resourceUpdateObservers[found->second];
    // One call removes one registration; an observer registered twice is still told once.
    auto at = std::find(observers.begin(), observers.end(), observer);
    if (at == observers.end()) return;
    *at = observers.back();
    observers.pop_back();
}

}  // namespace corvalin
