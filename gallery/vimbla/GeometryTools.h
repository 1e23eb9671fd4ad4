// Builds the cell meshes a tiled panorama is shown on: a grid of rows x columns cells, flat, bent into
// a cylinder around the viewer, or further into a sphere. Each cell's UVs span one whole tile (inset by
// half a texel), so each tile of a slide can go on its own cell. Stateless; any thread may compute,
// but the meshes are engine assets, so call it from the main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace corvalin {

// Answers whether to bend the grid into a cylinder and how many degrees of arc it spans.
using CylindrifyDelegate = std::function<void(bool& shouldI, int& angle)>;
// Answers whether to bend the cylinder further into a sphere.
using SpherifyDelegate = std::function<void(bool& shouldI)>;

// Cell meshes indexed [row][column]: row 0 at the bottom, column 0 at the start of the arc. The
// caller owns them.
using GridMeshes = std::vector<std::vector<std::shared_ptr<engine::Mesh>>>;

class GeometryTools {
public:
    // Empty for rows < 1 or columns < 1. Null delegates answer false / 0.
    static GridMeshes GenearteGridSubMeshes(int columns, int rows, const CylindrifyDelegate& cylidrify,
                                            const SpherifyDelegate& spherify, float aspect,
                                            float referenceTexelSize);
    // The same cells combined into one mesh, cell [i, j] as sub-mesh i * columns + j.
    static std::shared_ptr<engine::Mesh> GenerateGridMesh(int columns, int rows,
                                                          const CylindrifyDelegate& cylidrify,
                                                          const SpherifyDelegate& spherify, float aspect,
                                                          float referenceTexelSize);
    // Vertices per cell side for this many cells along one axis.
    static int VerticesPerSide(int cells);

private:
    static const int _patchCountLookup[32];
};

}  // namespace corvalin
