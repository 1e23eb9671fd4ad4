/*
 * Places a carousel view by angle and radius in the horizontal plane, both taken from where the
 * carousel stands as seen from the camera.
 */
#include "sources/decks/CarouselPlacement.h"

#include <cmath>

#include "core/util/CameraUtils.h"
#include "engine/math/Quaternion.h"

namespace corvalin {

void CarouselPlacement::PlaceOnRing(engine::Transform* view, const engine::Transform* around, float p) {
    if (!view || !around) return;
    const engine::Transform* camera = CameraUtils::CameraTransform();
    const engine::Vector3 centre = camera ? camera->position() : engine::Vector3::zero();
    const engine::Vector3 anchor = around->position();
    const float dx = anchor.x - centre.x;
    const float dz = anchor.z - centre.z;
    const float radius = std::sqrt(dx * dx + dz * dz);
    // With x as the first argument, yaw 0 points along +z and 90 along +x. An anchor at dx 3, dz 0
    // has radius 3 and yaw 90, and p = 1 turns the view to 30.
    const float baseYaw = std::atan2(dx, dz) * 180.0f / 3.14159265358979f;
    const engine::Quaternion turn = engine::Quaternion::Euler(0, baseYaw - p * DEGREES_PER_ITEM, 0);
    const engine::Vector3 outward = turn * engine::Vector3::forward();
    view->SetPosition({centre.x + outward.x * radius, anchor.y, centre.z + outward.z * radius});
    view->SetRotation(turn);
}

}  // namespace corvalin
