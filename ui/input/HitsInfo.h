// The frame's ray-cast results: up to 20 hits, nearest first, and typed nearest-hit lookups.
// Main thread only; the hit array is made once and reused every frame.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace corvalin {

class HitsInfo {
public:
    static constexpr int MAX_HIT_NUM = 20;
    static constexpr float RAY_LENGTH = 5000.0f;

    // One ray cast from the origin along the forward direction, at most RAY_LENGTH long.
    static void PopulateByRaycast(const engine::Vector3& originPosition, const engine::Vector3& originForward);

    // The first hit, nearest first, whose collider's object carries a T; none and an all-zero hit
    // otherwise (the out-hit is cleared before the scan in every case).
    template <typename T>
    static T* FindClosest(engine::RaycastHit& hit) {
        hit = engine::RaycastHit{};
        for (int i = 0; i < _count; ++i) {
            engine::Collider* collider = _hits[i].collider;
            if (!collider || !collider->gameObject()) continue;
            if (T* found = collider->gameObject()->GetComponent<T>()) {
                hit = _hits[i];
                return found;
            }
        }
        return nullptr;
    }

    // Adds the T of every valid hit that has one (a vector used as a set: no duplicates, no
    // allocation once its capacity suffices).
    template <typename T>
    static void FindAll(std::vector<T*>& set) {
        for (int i = 0; i < _count; ++i) {
            engine::Collider* collider = _hits[i].collider;
            if (!collider || !collider->gameObject()) continue;
            if (T* found = collider->gameObject()->GetComponent<T>()) {
                if (std::find(set.begin(), set.end(), found) == set.end()) set.push_back(found);
            }
        }
    }

    static int count() { return _count; }
    static const engine::RaycastHit& hit(int index) { return _hits[index]; }

private:
    static inline engine::RaycastHit _hits[MAX_HIT_NUM];
    static inline int _count = 0;
};

}  // namespace corvalin
