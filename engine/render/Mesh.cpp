/*
 * Keeps a mesh's vertex, per-vertex and index lists consistent with one another. Setters check
 * their whole input before storing it: indices must fall inside the vertex list, and a per-vertex
 * list must be empty or match it in length. The recalculation methods rely on this and index the
 * vertices unchecked. Vertices therefore have to be set before the normals, colours, UVs and
 * triangles that refer to them.
 */
#include "engine/render/Mesh.h"

#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create() {
    ENGINE_ASSERT_MAIN_THREAD();
    return Register(new Mesh());
}

std::shared_ptr<Mesh> Mesh::Create(const Mesh& source) {
    auto copy = Create();
    copy->SetName(source.name());
    // Copied field by field, past the setters, since the source's lists already agree. Bounds are
    // copied too, so a box given through SetBounds survives.
    copy->_vertices = source._vertices;
    copy->_normals = source._normals;
    copy->_colors = source._colors;
    copy->_uv[0] = source._uv[0];
    copy->_uv[1] = source._uv[1];
    copy->_subMeshes = source._subMeshes;
    copy->_bounds = source._bounds;
    return copy;
}

bool Mesh::PerVertexLengthOk(std::size_t length, const char* what) const {
    // Length 0 passes, which is how a caller removes a list.
    if (length == 0 || length == _vertices.size()) return true;
    Debug::LogError(std::string("Mesh.") + what + " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    for (const auto& subMesh : _subMeshes) {
        for (int index : subMesh) {
            // An index of 3 needs at least 4 vertices, so a list of 3 is refused and the old one
            // stays.
            if (index >= static_cast<int>(vertices.size())) {
                Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the triangles array.");
                return;
            }
        }
    }
    _vertices = std::move(vertices);
    auto dropIfStale = [&](auto& list) {
        // A list of matching length is kept even though the positions changed, and the bounds are
        // not updated here; callers recalculate what they need.
        if (list.size() != _vertices.size()) list.clear();
    };
    dropIfStale(_normals);
    dropIfStale(_colors);
    dropIfStale(_uv[0]);
    dropIfStale(_uv[1]);
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (PerVertexLengthOk(normals.size(), "normals")) _normals = std::move(normals);
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (PerVertexLengthOk(colors.size(), "colors")) _colors = std::move(colors);
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel < 0 || channel > 1) {
        Debug::LogError("Mesh UV channel " + std::to_string(channel) + " is not supported");
        return;
    }
    if (PerVertexLengthOk(uvs.size(), "uv")) _uv[channel] = std::move(uvs);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<Vector2> none;
    return channel == 0 || channel == 1 ? _uv[channel] : none;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    // Indices need no offset because the sub-meshes share one vertex list: {0,1,2} and {2,3,0}
    // give {0,1,2,2,3,0}.
    for (const auto& subMesh : _subMeshes) all.insert(all.end(), subMesh.begin(), subMesh.end());
    return all;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (_subMeshes.size() != 1) _subMeshes.assign(1, {});
    SetTriangles(std::move(triangles), 0, true);
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index " + std::to_string(subMesh) + " is out of bounds.");
        return;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return;
    }
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
            return;
        }
    }
    _subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? _subMeshes[static_cast<std::size_t>(subMesh)] : none;
}

// At least one sub-mesh remains: 0 or -5 gives 1.
void Mesh::SetSubMeshCount(int count) { _subMeshes.resize(static_cast<std::size_t>(count < 1 ? 1 : count)); }

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a vertex, not zero, keeps the origin out of the box: x values 2 and 5 give 2
    // to 5, not 0 to 5.
    Vector3 lo = _vertices[0];
    Vector3 hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // One sum per vertex across all sub-meshes, so shading is smooth where they share a vertex.
    // Triangles of area 1 and 3 add vectors of length 2 and 6, a weight of 1 to 3.
    std::vector<Vector3> sums(_vertices.size(), Vector3::zero());
    for (const auto& subMesh : _subMeshes) {
        for (std::size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            auto a = static_cast<std::size_t>(subMesh[i]);
            auto b = static_cast<std::size_t>(subMesh[i + 1]);
            auto c = static_cast<std::size_t>(subMesh[i + 2]);
            // Twice the triangle's area along its normal: larger triangles weigh more.
            Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& n : sums) n.Normalize();
    _normals = std::move(sums);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv[0].clear();
    _uv[1].clear();
    // One empty sub-mesh is left so that SetTriangles with index 0 still passes its range check.
    _subMeshes.assign(1, {});
    _bounds = Bounds();
}

}  // namespace engine
