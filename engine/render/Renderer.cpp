/*
 * Keeps a renderer's material slots and clones a shared material the first time code asks for the
 * renderer's own. _materials and _own run in parallel, one flag per slot, so a setter has to
 * change both; the flag decides whether OwnCopy clones.
 */
#include "engine/render/Renderer.h"

#include "engine/kernel/Transform.h"

namespace engine {

// The flags start false, so the new renderer clones on its first material() call even where the
// source had its own copy.
Renderer::Renderer(const Renderer& other)
    : Component(other), _materials(other._materials), _own(other._materials.size(), false) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _own.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _own[0] = false;
    }
}

std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    std::shared_ptr<Material>& slot = _materials[index];
    // An empty slot stays null, and a slot already owned is returned as it is, so repeated calls
    // give the same material.
    if (slot && !_own[index]) {
        auto copy = Material::Create(*slot);
        copy->SetName(slot->name() + " (Instance)");
        slot = std::move(copy);
        _own[index] = true;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() { return _materials.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Slot 0 exists by now, as SetSharedMaterial adds it when the list was empty.
    _own[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) OwnCopy(i);
    return _materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), true);
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace engine
