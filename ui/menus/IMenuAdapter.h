// The data side of a carousel: how many elements there are and how one is shown on, or taken off,
// a view. The carousel calls it from its own enable, disable and frame work, on the main thread.
#pragma once

namespace corvalin {

template <typename TView>
class IMenuAdapter {
public:
    virtual ~IMenuAdapter() = default;
    virtual int Count() const = 0;
    // Shows element `index` on `view`; the view stays bound until Unbind.
    virtual void Bind(TView* view, int index) = 0;
    virtual void Unbind(TView* view) = 0;
};

}  // namespace corvalin
