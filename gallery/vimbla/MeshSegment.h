// One grid cell of the 360 view on show: a mesh renderer whose material is seen from inside the
// sphere, and the mesh filter that holds the cell's mesh. Pooled by the view. Scene component, main
// thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace corvalin {

class MeshSegment : public engine::Component {
public:
    MeshSegment() = default;
    MeshSegment(engine::MeshRenderer* renderer, engine::MeshFilter* filter) : _renderer(renderer), _filter(filter) {}
    MeshSegment(const MeshSegment& other) = default;

    // The template under `parent`, inactive: its material uses the inside-seen sphere shader.
    static MeshSegment* Build(engine::Transform* parent, const char* name = "MeshSegment");

    engine::MeshRenderer* Renderer() const { return _renderer.get(); }
    engine::MeshFilter* Filter() const { return _filter.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_renderer);
        map.Remap(_filter);
    }

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::MeshFilter> _filter;
};

}  // namespace corvalin
