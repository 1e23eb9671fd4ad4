// A curve of value over time, as scenes use them for easing, fades and blinking: cubic Hermite
// segments between keys sorted by time, each shaped by the left key's out-tangent and the right key's
// in-tangent. Before the first key and after the last the curve wraps by its pre- and post-wrap
// modes: Clamp holds the end value, Loop repeats the keyed span, PingPong plays it back and forth.
// An empty curve evaluates to 0, a one-key curve to that key's value. Any thread: plain value.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/anim/Keyframe.h"

namespace engine {

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (of keys with the same time, the first is kept).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (start, from) to (end, to): both tangents are its slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve from (start, from) to (end, to) with flat tangents at both keys.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts a key at its place by time and returns its index; -1 (and nothing added) when a key
    // with the same time exists.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` and re-sorts; returns the key's new index. When another key holds the new
    // time, the key keeps its old time. Throws
    // engine::ArgumentOutOfRangeException for a bad index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const;

    WrapMode preWrapMode() const { return _preWrap; }
    WrapMode postWrapMode() const { return _postWrap; }
    void SetPreWrapMode(WrapMode mode) { _preWrap = mode; }
    void SetPostWrapMode(WrapMode mode) { _postWrap = mode; }

private:
    float WrapTime(float time) const;
    void CheckIndex(int index) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrap = WrapMode::Clamp;
    WrapMode _postWrap = WrapMode::Clamp;
};

}  // namespace engine
