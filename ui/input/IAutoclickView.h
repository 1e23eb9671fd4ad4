// The gaze reticle's view as its presenter and the input component see it. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"

namespace corvalin {

class Autoclick;

class IAutoclickView {
public:
    virtual ~IAutoclickView() = default;
    virtual void SetVisible(bool visible) = 0;
    // Its position and forward direction are the gaze ray.
    virtual engine::Transform* RaySource() = 0;
    virtual Autoclick* Presenter() = 0;
    virtual void StartInteraction() = 0;
    // The selection time over the dwell time's double (0 to 1 and beyond).
    virtual void SelectionChanged(float selection) = 0;
    virtual void VisibilityChanged(float visibility) = 0;
};

}  // namespace corvalin
