// The placement side of a carousel: each frame the carousel moves, every view in reach is told its
// signed distance from the scroll position (0 at the position, positive for elements before it,
// negative for those after it); the carousel itself never moves a view. Main thread only.
#pragma once

namespace corvalin {

template <typename TView>
class IMenuAnimator {
public:
    virtual ~IMenuAnimator() = default;
    virtual void Animate(TView* view, float animationParameter) = 0;
    // Elements per second the current position moves toward the target.
    virtual float ParameterChangeSpeed() const = 0;
};

}  // namespace corvalin
