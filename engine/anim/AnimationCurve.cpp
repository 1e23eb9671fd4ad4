/*
 * Evaluates a keyed curve by mapping the time into the keyed span, finding the two keys around it
 * and blending them. SetKeys and AddKey keep the key times strictly increasing, and the binary
 * searches in Evaluate and AddKey rely on that. The constructors and the factory functions go
 * through SetKeys, so they get the same order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/kernel/Exceptions.h"

namespace engine {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Value of the segment between two keys at time t (a.time <= t <= b.time).
float Segment(const Keyframe& a, const Keyframe& b, float t) {
    const float span = b.time - a.time;
    if (span <= 0) return a.value;
    // An infinite tangent makes a step: the left value holds until the next key. Without this
    // return, infinity times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // span. From (0, 0) to (2, 4) with slopes of 2, t = 1 gives 0.5 + 2 - 0.5 = 2, the point on
    // the straight line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; SetKeys then drops the second key and the curve is
    // constantly v0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: unique keeps the first of each run, which is then the one given
    // first.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    _keys = std::move(keys);
}

// Needs at least one key. For keys from 0 to 2, Loop maps 5 to 1 and -0.5 to 1.5, while PingPong
// maps 3 to 1 on its way back. fmod keeps the sign of its input, hence the correction for negative
// results. Times inside the span use the post-wrap mode, so under Loop the last key's own time
// maps to the first key.
float AnimationCurve::WrapTime(float time) const {
    const float first = _keys.front().time, last = _keys.back().time;
    const float span = last - first;
    const WrapMode mode = time < first ? _preWrap : _postWrap;
    if (span <= 0 || mode == WrapMode::Clamp) return std::clamp(time, first, last);
    const float offset = time - first;
    if (mode == WrapMode::Loop) {
        float wrapped = std::fmod(offset, span);
        if (wrapped < 0) wrapped += span;
        return first + wrapped;
    }
    float wrapped = std::fmod(offset, 2 * span);
    if (wrapped < 0) wrapped += 2 * span;
    return first + (wrapped <= span ? wrapped : 2 * span - wrapped);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    const float t = WrapTime(time);
    // Finds the first key strictly later than t, so a time exactly on a key starts the segment to
    // its right. The two returns below keep both neighbours within the vector.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                                       [](float value, const Keyframe& k) { return value < k.time; });
    if (next == _keys.begin()) return _keys.front().value;
    if (next == _keys.end()) return _keys.back().value;
    return Segment(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key not earlier than the new one is the only one that can share its time, and its
    // place is where the new key belongs.
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    if (at != _keys.end() && at->time == key.time) return -1;
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) {
        throw ArgumentOutOfRangeException("Index " + std::to_string(index) + " is out of range of " +
                                          std::to_string(length()) + " keys.");
    }
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    const float oldTime = _keys[static_cast<std::size_t>(index)].time;
    // Removed before it is added again, so its own old time is no clash. With keys at 0, 1 and 2,
    // moving key 0 to 1.5 returns 1.
    _keys.erase(_keys.begin() + index);
    const int added = AddKey(key);
    if (added >= 0) return added;
    Keyframe kept = key;  // another key holds that time: the moved key keeps its old time
    kept.time = oldTime;
    // Cannot be refused, since the erase above freed the old time; the new value and tangents are
    // kept.
    return AddKey(kept);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return _keys[static_cast<std::size_t>(index)];
}

}  // namespace engine
