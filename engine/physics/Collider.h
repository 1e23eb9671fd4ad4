// Base of the shapes ray casts hit. Main thread only.
//
// A collider takes part in ray casts while it is enabled and its object is active in the hierarchy:
// it joins the physics scene on enable and leaves it on disable or destroy.
#pragma once

#include <optional>

#include "engine/kernel/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace engine {

// Where a ray meets a collider.
struct ColliderHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    Vector2 textureCoord;
};

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;

    // Where the ray first enters the shape within maxDistance (inclusive); nothing when it misses,
    // when the hit lies beyond maxDistance, or when the ray starts inside the shape.
    virtual std::optional<ColliderHit> Raycast(const Ray& ray, float maxDistance) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
