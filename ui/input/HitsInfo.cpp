#include "ui/input/HitsInfo.h"

#include "engine/physics/Physics.h"

namespace corvalin {

void HitsInfo::PopulateByRaycast(const engine::Vector3& originPosition, const engine::Vector3& originForward) {
    _count = engine::Physics::RaycastNonAlloc(engine::Ray(originPosition, originForward), _hits, MAX_HIT_NUM,
                                              RAY_LENGTH);
    // The physics query already answers nearest first; sorting again keeps the contract explicit.
    std::sort(_hits, _hits + _count,
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace corvalin
