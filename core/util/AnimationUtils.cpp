/*
 * Places a transform on a circle around the camera, then turns it using the position just
 * computed.
 */
#include "core/util/AnimationUtils.h"

#include <cmath>
#include <numbers>

#include "core/util/CameraUtils.h"
#include "engine/math/Quaternion.h"

namespace corvalin {

using engine::Vector3;

void AnimationUtils::CircleRotate(engine::Transform& transform, Vector3 zeroPosition, float animationParameter) {
    const Vector3 c = CameraUtils::RequireCamera().position();
    const float r = Vector3::Distance(c, zeroPosition);
    // For parameter 1 the angle is -pi/3: sin is about -0.87 and cos 0.5.
    const float a = (animationParameter * -std::numbers::pi_v<float>) / 3.0f;
    const Vector3 position(c.x + r * std::sin(a), transform.position().y, c.z + r * std::cos(a));
    transform.SetPosition(position);
    Vector3 away = position - c;
    // Without this a height difference would pitch the transform.
    away.y = 0.0f;
    transform.SetRotation(engine::Quaternion::LookRotation(away, Vector3::up()));
}

}  // namespace corvalin
