// Fits a box collider to a flat UI rectangle so that gaze rays hit it. Main thread only.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

class ColliderExtensions {
public:
    // With w, h the rectangle's size and (px, py) its pivot: centre (w * (0.5 - px), h * (0.5 - py), 0)
    // and size (w, h, 1), in the rectangle's local units.
    static void SetSameSize(engine::BoxCollider& boxCollider, const engine::RectTransform& rectTransform);
};

}  // namespace corvalin
