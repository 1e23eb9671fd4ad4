// Draws the mesh of the object's MeshFilter with the renderer's materials, one per sub-mesh.
// Main thread only.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The mesh's bounds turned into world space (the box around the transformed corners).
    Bounds bounds() const override;
};

}  // namespace engine
