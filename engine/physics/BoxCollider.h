// A box in the object's local space (centre and size, scaled, turned and moved with the transform).
// Main thread only.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // The hit's textureCoord runs 0..1 across the face that was hit, u to the right and v up as seen
    // from outside the face; on the top and bottom faces v runs towards local +z. A ray along a face
    // plane counts as touching that face.
    std::optional<ColliderHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    Vector3 _center = Vector3::zero();
    Vector3 _size = Vector3::one();
};

}  // namespace engine
