// A deck's resources without duplicates (two resources are the same when the first has an id and
// both ids are equal; the first one is kept, order kept), indexable by position, with a lookup
// from id to position and one list of update observers per resource. Observers are not owned: one
// must unregister before it goes. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/v4/Resource.h"
#include "sources/decks/IResourceUpdateObserver.h"

namespace corvalin {

class ResourceContainer {
public:
    using Resource = Data::V4::Generated::Resource;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    explicit ResourceContainer(const Resources& resources);

    // Keeps the first of each id; resources without an id all stay.
    static Resources Distinct(const Resources& resources);

    std::size_t size() const { return _resourceList.size(); }
    const std::shared_ptr<Resource>& operator[](std::size_t index) const { return _resourceList.at(index); }

    // An unknown id is ignored.
    void RegisterResourceObserver(const std::string& resourceId, IResourceUpdateObserver* observer);
    // Removes the observer by moving the last one of the resource's list into its place; an unknown
    // id or observer is ignored.
    void UnRegisterResourceObserver(const std::string& resourceId, IResourceUpdateObserver* observer);

    // Changes the resource with the id in place through `updateAction` (when given) and then tells
    // its observers, the last registered first. An unknown id does nothing. An observer must not
    // register or unregister for the same resource while it is told.
    template <typename T>
    void UpdateResource(const std::string& resourceId, T* context, const std::function<void(T*, Resource&)>& updateAction) {
        auto found = _resourceLookup.find(resourceId);
        if (found == _resourceLookup.end()) return;
        Resource& resource = *_resourceList[found->second];
        if (updateAction) updateAction(context, resource);
        const std::vector<IResourceUpdateObserver*>& observers = _resourceUpdateObservers[found->second];
        for (std::size_t i = observers.size(); i-- > 0;) observers[i]->OnResourceUpdated(resource);
    }

private:
    Resources _resourceList;
    std::map<std::string, std::size_t> _resourceLookup;
    std::vector<std::vector<IResourceUpdateObserver*>> _resourceUpdateObservers;
};

}  // namespace corvalin
