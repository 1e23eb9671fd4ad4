// Something that wraps a component T and hands it out. Main thread only.
#pragma once

namespace corvalin {

template <typename T>
class IWrapper {
public:
    virtual ~IWrapper() = default;
    // The wrapped component; null once its scene object has been destroyed.
    virtual T* Wrapped() const = 0;
};

}  // namespace corvalin
