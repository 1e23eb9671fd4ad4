/*
 * Keeps the list of enabled colliders and answers ray casts by testing them in turn. Both Raycast
 * forms end in RaycastNonAlloc with room for one hit, so nearest-hit selection is written once.
 * List order matters, because it decides between hits at equal distance.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics::Add(Collider* collider) { Colliders().push_back(collider); }

void Physics::Remove(Collider* collider) {
    auto& colliders = Colliders();
    // std::remove keeps the remaining colliders in order, which the tie rule relies on; a collider
    // not in the list changes nothing.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}

int Physics::colliderCount() { return static_cast<int>(Colliders().size()); }

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, int layerMask) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!results || capacity <= 0) return 0;
    int count = 0;
    for (Collider* collider : Colliders()) {
        if ((layerMask & (1 << collider->gameObject()->layer())) == 0) continue;
        std::optional<ColliderHit> hit = collider->Raycast(ray, maxDistance);
        if (!hit) continue;
        // Insertion into the sorted, bounded array: after every hit that is not farther.
        int at = count;
        while (at > 0 && results[at - 1].distance > hit->distance) --at;
        // The array is full and no hit in it is farther, so this one is dropped.
        if (at >= capacity) continue;
        // With capacity 2 and distances 5, 3, 4: the 3 shifts 5 to slot 1, then 4 overwrites 5
        // there, leaving 3, 4.
        int last = std::min(count, capacity - 1);
        for (int i = last; i > at; --i) results[i] = results[i - 1];
        results[at] = RaycastHit{hit->point, hit->normal, hit->distance, hit->textureCoord, collider};
        count = std::min(count + 1, capacity);
    }
    return count;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    RaycastHit nearest;
    if (RaycastNonAlloc(ray, &nearest, 1, maxDistance, layerMask) == 0) return false;
    hit = nearest;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

}  // namespace engine
