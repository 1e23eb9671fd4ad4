// Hands a mesh to the object's MeshRenderer. Main thread only.
//
// sharedMesh() is the asset as assigned; mesh() gives this filter its own copy on first access and
// keeps it, as Renderer::material() does. A mesh set through SetMesh counts as the filter's own.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _own = false;
    }
    // This filter's own copy; an empty new mesh when there was none.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        _own = true;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _own = false;
};

}  // namespace engine
