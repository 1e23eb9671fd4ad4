/*
 * Computes the panorama's cells by placing each vertex at a fraction of the whole grid and bending
 * that fraction into a plane, cylinder or sphere of radius 1. GenearteGridSubMeshes asks the two
 * delegates once for the shape, then builds a separate mesh per cell with its own vertices and
 * UVs. GenerateGridMesh runs the same builder and joins the results, turning each cell into a
 * sub-mesh. VerticesPerSide sets how finely both subdivide a cell.
 */
#include "gallery/vimbla/GeometryTools.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace corvalin {

using engine::Mathf;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kPi = 3.1415927f;

}  // namespace

// Indexed by the cell count along one axis: the more cells there are, the fewer vertices each
// needs for a smooth bend. With 8 columns a cell has 8 vertices per side, so 7 quads each and 56
// around the arc. Entry 0 is never read, since the index is clamped to 1..31; every entry in that
// range is at least 2, which keeps px - 1 above zero.
const int GeometryTools::_patchCountLookup[32] = {0, 64, 32, 23, 16, 13, 11, 10, 8, 7, 7, 6, 6, 5, 5, 5,
                                                  4, 4,  4,  4,  4,  3,  3,  3,  3, 3, 3, 3, 3, 3, 3, 2};

int GeometryTools::VerticesPerSide(int cells) {
    // From 64 cells on, two vertices per side (one quad) rather than one: a single vertex makes
    // l / (px - 1) a division by zero and the cell shows nothing.
    return cells < 64 ? _patchCountLookup[Mathf::Clamp(cells, 1, 31)] : 2;
}

GridMeshes GeometryTools::GenearteGridSubMeshes(int columns, int rows, const CylindrifyDelegate& cylidrify,
                                                const SpherifyDelegate& spherify, float aspect,
                                                float referenceTexelSize) {
    bool cylinder = false;
    int angle = 0;
    bool sphere = false;
    if (cylidrify) cylidrify(cylinder, angle);
    if (spherify) spherify(sphere);

    const float halfTexel = referenceTexelSize * 0.5f;
    const int px = VerticesPerSide(columns);
    const int py = VerticesPerSide(rows);
    const float arc = static_cast<float>(Mathf::Clamp(angle, 0, 360));
    // The two ends always lie arc degrees apart: an angle of 360 runs from 0 to 360 degrees, and
    // 180 runs from -90 to 90.
    const float start = -(360.0f - arc) / 2.0f * kDeg2Rad;
    const float end = (arc - (360.0f - arc) / 2.0f) * kDeg2Rad;

    GridMeshes result;
    if (rows < 1 || columns < 1) return result;
    result.resize(static_cast<std::size_t>(rows));
    // Insets the UVs by half a texel at both ends, so filtering does not reach past the tile's
    // edge. With a texel size of 1/256 they run from 1/512 to 511/512.
    const float uvScale = 1.0f - referenceTexelSize;
    for (int i = 0; i < rows; ++i) {
        result[static_cast<std::size_t>(i)].reserve(static_cast<std::size_t>(columns));
        for (int j = 0; j < columns; ++j) {
            std::vector<Vector3> vertices(static_cast<std::size_t>(px * py));
            std::vector<Vector2> uvs(vertices.size());
            std::vector<int> triangles;
            triangles.reserve(static_cast<std::size_t>((px - 1) * (py - 1) * 6));
            for (int k = 0; k < py; ++k) {
                for (int l = 0; l < px; ++l) {
                    const int n = k * px + l;
                    const float u = static_cast<float>(l) / static_cast<float>(px - 1);
                    const float v = static_cast<float>(k) / static_cast<float>(py - 1);
                    // Neighbouring cells meet without a gap because the shared edge gets the same
                    // fraction from both sides: with 4 columns, the end of column 1 is (1 + 1) / 4
                    // = 0.5 and the start of column 2 is (0 + 2) / 4 = 0.5.
                    const float gu = (u + static_cast<float>(j)) / static_cast<float>(columns);
                    const float gv = (v + static_cast<float>(i)) / static_cast<float>(rows);
                    const float theta = Mathf::Lerp(0.0f, kPi, gv);
                    const float phi = Mathf::Lerp(start, end, gu);
                    Vector3 position;
                    if (cylinder) {
                        // In a sphere the ring's radius shrinks with sin(theta): 0 at the bottom
                        // pole, 1 at the equator, and about 0 again at the top.
                        const float s = sphere ? std::sin(theta) : 1.0f;
                        position.x = std::cos(phi) * s;
                        position.z = std::sin(phi) * s;
                    } else {
                        position.x = Mathf::Lerp(-aspect, aspect, gu);
                        position.z = 0.0f;
                    }
                    // The sphere flag alone, without the cylinder, changes just the vertical
                    // spacing: x stays flat and z stays 0.
                    position.y = sphere ? -std::cos(theta) : Mathf::Lerp(-1.0f, 1.0f, gv);
                    vertices[static_cast<std::size_t>(n)] = position;
                    uvs[static_cast<std::size_t>(n)] = Vector2(halfTexel + uvScale * Mathf::Clamp01(u),
                                                               halfTexel + uvScale * Mathf::Clamp01(v));
                    if (k < py - 1 && l < px - 1) {
                        // Two triangles per quad, skipped on the last row and column, which have
                        // no further neighbour. With px = 8 the first quad gives 0, 8, 1 and 1, 8,
                        // 9. Both share one winding; reversing it would flip the visible side and
                        // the normals.
                        triangles.insert(triangles.end(), {n, n + px, n + 1, n + 1, n + px, n + px + 1});
                    }
                }
            }
            auto mesh = Mesh::Create();
            mesh->SetVertices(std::move(vertices));
            mesh->SetTriangles(std::move(triangles));
            mesh->SetUV(std::move(uvs));
            // Normals are derived from the positions and triangles, so this has to follow both.
            mesh->RecalculateNormals();
            mesh->RecalculateBounds();
            result[static_cast<std::size_t>(i)].push_back(std::move(mesh));
        }
    }
    return result;
}

std::shared_ptr<Mesh> GeometryTools::GenerateGridMesh(int columns, int rows, const CylindrifyDelegate& cylidrify,
                                                      const SpherifyDelegate& spherify, float aspect,
                                                      float referenceTexelSize) {
    const GridMeshes cells = GenearteGridSubMeshes(columns, rows, cylidrify, spherify, aspect, referenceTexelSize);
    auto combined = Mesh::Create();
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::vector<int>> subMeshes;
    for (const auto& row : cells) {
        for (const auto& cell : row) {
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), cell->vertices().begin(), cell->vertices().end());
            normals.insert(normals.end(), cell->normals().begin(), cell->normals().end());
            uvs.insert(uvs.end(), cell->uv().begin(), cell->uv().end());
            std::vector<int> triangles = cell->GetTriangles(0);
            // Cell indices start at 0, so each is shifted by the vertices already collected: with
            // 64 vertices per cell, index 1 of the second cell becomes 65.
            for (int& index : triangles) index += base;
            subMeshes.push_back(std::move(triangles));
        }
    }
    combined->SetVertices(std::move(vertices));
    combined->SetNormals(std::move(normals));
    combined->SetUV(std::move(uvs));
    // An empty grid still gets one sub-mesh, which is left without triangles.
    combined->SetSubMeshCount(static_cast<int>(subMeshes.empty() ? 1 : subMeshes.size()));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        combined->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s), false);
    }
    combined->RecalculateBounds();
    return combined;
}

}  // namespace corvalin
