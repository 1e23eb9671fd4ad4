// Euler angles as the placement components compare them: the engine's angles of a rotation (0 to
// 360 degrees) with everything above 180 taken as negative, so that looking down 10 degrees reads
// as a pitch of 10 and looking up 10 degrees as -10. Any thread: pure functions.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace corvalin {

// An angle of 0..360 degrees mapped to -180..180.
inline float SignedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The rotation's Euler angles (roll about Z first, then pitch about X, then yaw about Y), each
// mapped to -180..180. Positive pitch is looking down.
inline engine::Vector3 SignedEulerAngles(const engine::Quaternion& rotation) {
    const engine::Vector3 euler = rotation.eulerAngles();
    return {SignedAngle(euler.x), SignedAngle(euler.y), SignedAngle(euler.z)};
}

}  // namespace corvalin
