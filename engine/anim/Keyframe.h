// One key of an animation curve: a value at a time, with the slopes (value per second) at which the
// curve arrives (in) and leaves (out). An infinite tangent makes the segment on that side a step.
// Any thread: plain value.
#pragma once

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;
};

}  // namespace engine
