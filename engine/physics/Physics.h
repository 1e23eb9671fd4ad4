// Ray casts against the enabled colliders of active objects, in world space. Main thread only.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Every layer but layer 2 ("Ignore Raycast").
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest hit within maxDistance on the layers in layerMask; false (hit untouched) when none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);

    // Fills results with the nearest hits, at most capacity of them, nearest first (equal distances
    // in the order the colliders were enabled), and returns how many. Allocates nothing.
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);

    // Number of colliders ray casts test.
    static int colliderCount();

private:
    friend class Collider;
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
};

}  // namespace engine
