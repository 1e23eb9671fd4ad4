/*
 * Stores and reads material properties in four maps keyed by property id, one per kind of value.
 * The getters go through Lookup and fall back to a default when the id has no entry. Both Create
 * overloads run on the main thread and register the new object, and the constructor hands its
 * shader to SetShader.
 */
#include "engine/render/Material.h"

#include "engine/kernel/MainThread.h"

namespace engine {

namespace {

template <typename Map>
auto Lookup(const Map& map, int id) -> const typename Map::mapped_type* {
    // find rather than operator[], which would insert an entry and make HasProperty true after a
    // mere read.
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
    ENGINE_ASSERT_MAIN_THREAD();
    return Register(new Material(std::move(shader)));
}

std::shared_ptr<Material> Material::Create(const Material& source) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto copy = Register(new Material(source._shader));
    copy->SetName(source.name());
    copy->_renderQueue = source._renderQueue;
    copy->_floats = source._floats;
    copy->_vectors = source._vectors;
    copy->_matrices = source._matrices;
    copy->_textures = source._textures;
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // renderQueue() dereferences _shader, so null is replaced here. The property maps stay as they
    // are when the shader changes.
    _shader = shader ? std::move(shader) : Shader::Find("Hidden/InternalErrorShader");
}

bool Material::HasProperty(int id) const {
    return _floats.count(id) || _vectors.count(id) || _matrices.count(id) || _textures.count(id);
}

float Material::GetFloat(int id) const {
    const float* value = Lookup(_floats, id);
    return value ? *value : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    const Vector4* value = Lookup(_vectors, id);
    return value ? *value : Vector4::zero();
}

Matrix4x4 Material::GetMatrix(int id) const {
    const Matrix4x4* value = Lookup(_matrices, id);
    return value ? *value : Matrix4x4::zero();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    // A slot can exist with only a scale or offset set; HasProperty is then true while the texture
    // is null.
    const TextureSlot* slot = Lookup(_textures, id);
    return slot ? slot->texture : nullptr;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    const TextureSlot* slot = Lookup(_textures, Shader::PropertyToID(name));
    return slot ? slot->scale : Vector2::one();
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const TextureSlot* slot = Lookup(_textures, Shader::PropertyToID(name));
    return slot ? slot->offset : Vector2::zero();
}

// Drops the texture references with their scales and offsets; numeric properties and the shader
// stay.
void Material::ReleaseData() { _textures.clear(); }

}  // namespace engine
