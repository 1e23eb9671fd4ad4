/*
 * Recomputes the wanted depth each frame and writes the transform only when it is off.
 */
#include "ui/input/ViewerDistanceView.h"

#include <cmath>

#include "engine/math/Vector3.h"

namespace corvalin {

void ViewerDistanceView::LateUpdate() {
    engine::Transform* moved = _transform ? _transform.get() : transform();
    if (!_viewDistanceSettings || !moved) return;
    const float distance = _viewDistanceSettings->ViewDistance() * _transitionScale;
    // With distance 2 and scale 1.5 the goal is 3: a Z of 3.00005 stays, 2.9 is moved.
    if (std::fabs(moved->localPosition().z - distance) < EPSILON) return;
    moved->SetLocalPosition(engine::Vector3(0, 0, distance));
}

}  // namespace corvalin
