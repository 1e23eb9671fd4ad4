/*
 * Keeps a collider listed with Physics from enable to disable.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnable() { Physics::Add(this); }

void Collider::OnDisable() { Physics::Remove(this); }

}  // namespace engine
