// How a paged social list fills one of its pooled views from one element of a page, and lets go of
// it again before the view is reused. Adapters are plain objects made by the list on its first
// enable (field injection of Injected). Main thread only.
#pragma once

namespace corvalin {

template <typename TView, typename TElement>
class ISocialMenuAdapter {
public:
    virtual ~ISocialMenuAdapter() = default;

    // Fills `view` from `element` and attaches its click. A throw reaches the list's error step.
    virtual void Bind(TView* view, const TElement& element) = 0;
    // Detaches what Bind attached; the view is already back in the pool.
    virtual void Unbind(TView* view) = 0;
};

}  // namespace corvalin
