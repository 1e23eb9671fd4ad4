// What a change-driven carousel panel tells its presenter about its elements. Main thread only.
#pragma once

#include <vector>

#include "engine/async/Promise.h"

namespace corvalin {

template <typename TView, typename TElement>
class IContinuousMenuRxView {
public:
    virtual ~IContinuousMenuRxView() = default;
    // Shows one element on one view.
    virtual void Bind(TView* view, const TElement& element) = 0;
    virtual void Unbind(TView* view) = 0;
    // Places the view for its signed distance `a` from the scroll position.
    virtual void Animate(TView* view, float a) = 0;
    // Read once, at the first enable.
    virtual float AnimationSpeed() = 0;
    // Fills `outList` (empty on entry) and resolves, or rejects.
    virtual engine::Promise<> LoadElements(std::vector<TElement>& outList) = 0;
    // One-time set-up, run on the first enable before the presenter starts.
    virtual void Init() = 0;
};

}  // namespace corvalin
