// A material kept as data: its shader, its properties by id and its render queue. Main thread only.
//
// Properties are untyped until set, as the shaders are not known here: a property exists once it
// has been set, and reading one that was never set gives 0, a zero vector or colour, the zero matrix
// or no texture. Colours and vectors share one store (a colour reads back as a vector).
// Textures are held by the material (std::shared_ptr) together with their scale and offset.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
public:
    // A material of `shader`; a null shader is taken as the shader named "Hidden/InternalErrorShader".
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    // A copy of source: name, shader, properties, textures (shared), render queue.
    static std::shared_ptr<Material> Create(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The material's own queue, or the shader's when none was set (-1).
    int renderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue(); }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    // Integers are kept as floats, as the engine does.
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(const std::string& name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(const std::string& name) const { return GetInt(Shader::PropertyToID(name)); }

    void SetColor(int id, Color value) { _vectors[id] = Vector4(value); }
    void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, Vector4 value) { _vectors[id] = value; }
    void SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetMatrix(int id, const Matrix4x4& value) { _matrices[id] = value; }
    void SetMatrix(const std::string& name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
    Matrix4x4 GetMatrix(int id) const;
    Matrix4x4 GetMatrix(const std::string& name) const { return GetMatrix(Shader::PropertyToID(name)); }

    void SetTexture(int id, std::shared_ptr<Texture> texture) { _textures[id].texture = std::move(texture); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
    // Scale (1, 1 unless set) and offset (0, 0 unless set) of a texture property.
    void SetTextureScale(const std::string& name, Vector2 scale) { _textures[Shader::PropertyToID(name)].scale = scale; }
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset) { _textures[Shader::PropertyToID(name)].offset = offset; }
    Vector2 GetTextureOffset(const std::string& name) const;

    // "_MainTex" and "_Color", the properties the engine's shortcuts name.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

protected:
    void ReleaseData() override;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale = Vector2::one();
        Vector2 offset = Vector2::zero();
    };

    explicit Material(std::shared_ptr<Shader> shader);

    std::shared_ptr<Shader> _shader;
    int _renderQueue = -1;
    std::map<int, float> _floats;
    std::map<int, Vector4> _vectors;
    std::map<int, Matrix4x4> _matrices;
    std::map<int, TextureSlot> _textures;
};

}  // namespace engine
