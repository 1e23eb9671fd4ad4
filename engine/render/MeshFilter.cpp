/*
 * Gives a filter its own mesh on demand, so edits made through mesh() leave the shared asset
 * unchanged.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!_mesh) {
        _mesh = Mesh::Create();
        _own = true;
    } else if (!_own) {
        auto copy = Mesh::Create(*_mesh);
        copy->SetName(_mesh->name() + " Instance");
        _mesh = std::move(copy);
        _own = true;
    }
    return _mesh;
}

}  // namespace engine
