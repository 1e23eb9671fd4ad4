// Told when a resource of a ResourceContainer it watches was changed in place. Main thread only.
#pragma once

#include "net/v4/Resource.h"

namespace corvalin {

class IResourceUpdateObserver {
public:
    virtual ~IResourceUpdateObserver() = default;
    virtual void OnResourceUpdated(const Data::V4::Generated::Resource& resource) = 0;
};

}  // namespace corvalin
