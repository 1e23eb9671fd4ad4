/*
 * Works out a mesh's world-space box by pushing the corners of its local box through the object's
 * transform.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    const Bounds local = filter->sharedMesh()->bounds();
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    // Starts at the transformed centre, since starting at the origin would stretch the box to
    // include it.
    Bounds world(toWorld.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 e = local.extents;
        // Bits 0, 1 and 2 of corner pick the signs of x, y and z: corner 5 (binary 101) is (+x,
        // -y, +z).
        Vector3 p{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
        world.Encapsulate(toWorld.MultiplyPoint3x4(local.center + p));
    }
    return world;
}

}  // namespace engine
