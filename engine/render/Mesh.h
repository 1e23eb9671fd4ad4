// A triangle mesh kept as data: vertices, normals, UVs, colours and triangle lists per sub-mesh, with
// bounds. Main thread only.
//
// Front faces wind clockwise as seen from the front (left-handed space). Setting triangles that point
// past the vertex list, or a count that is not a multiple of 3, logs an engine error and changes
// nothing, as does setting a per-vertex list whose length is neither 0 nor the vertex count.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Asset.h"

namespace engine {

class Mesh : public Asset {
public:
    static std::shared_ptr<Mesh> Create();
    // A copy of source's data under the same name.
    static std::shared_ptr<Mesh> Create(const Mesh& source);

    const std::vector<Vector3>& vertices() const { return _vertices; }
    // New vertices; per-vertex lists of another length are dropped, and if the triangles point past
    // the new list it is refused.
    void SetVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    // UV channel 0 and 1.
    const std::vector<Vector2>& uv() const { return _uv[0]; }
    void SetUV(std::vector<Vector2> uv) { SetUVs(0, std::move(uv)); }
    const std::vector<Vector2>& uv2() const { return _uv[1]; }
    void SetUV2(std::vector<Vector2> uv) { SetUVs(1, std::move(uv)); }
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Vector2>& GetUVs(int channel) const;

    // All sub-meshes' triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // One sub-mesh with these triangles; the bounds are recalculated.
    void SetTriangles(std::vector<int> triangles);
    void SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int subMesh) const;
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Adds empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);

    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    // The box around the vertices (all zero for none).
    void RecalculateBounds();
    // Each vertex's normal: the area-weighted mean of the normals of the triangles that use it.
    void RecalculateNormals();
    // Drops every vertex, per-vertex list and triangle (one empty sub-mesh remains).
    void Clear();

protected:
    void ReleaseData() override { Clear(); }

private:
    Mesh() : _subMeshes(1) {}
    bool PerVertexLengthOk(std::size_t length, const char* what) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv[2];
    std::vector<std::vector<int>> _subMeshes;
    Bounds _bounds;
};

}  // namespace engine
