// Marker of item views: the ViewExtensions operations take one as their first argument. Main thread
// only.
#pragma once

namespace corvalin {

class IView {
public:
    virtual ~IView() = default;
};

}  // namespace corvalin
