// Base of the components that draw: the materials of the object's sub-meshes, kept as data.
// Main thread only.
//
// Shared materials are the assets as assigned, possibly used by other renderers too. material() and
// materials() give this renderer its own copies, made on first access and kept: changing them changes
// this renderer only. A material assigned through SetMaterial(s) counts as the renderer's own.
// A copied renderer (Instantiate) shares the original's materials until it asks for its own.
#pragma once

#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    // Makes material the first one (the only one when there was none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material; null when it has none.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world-space box around what this renderer draws (empty at its position when nothing).
    virtual Bounds bounds() const;

private:
    std::shared_ptr<Material> OwnCopy(std::size_t index);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _own;  // per slot: the material is this renderer's own copy
};

}  // namespace engine
