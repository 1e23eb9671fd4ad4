// Base of every texture: size, sampling modes, and the accounting of texture memory. Main thread
// only, except currentTextureMemory.
#pragma once

#include <cstddef>

#include "engine/render/Asset.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture : public Asset {
public:
    ~Texture() override;

    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { _wrapMode = mode; }
    int anisoLevel() const { return _anisoLevel; }
    void SetAnisoLevel(int level) { _anisoLevel = level; }
    // Number of mip levels (1 without a mip chain).
    virtual int mipmapCount() const { return 1; }

    // Bytes this texture holds (its pixel storage, mip levels included); 0 for wrapped textures.
    std::size_t memoryBytes() const { return _accountedBytes; }
    // Bytes held by all live textures and texture names (TextureNames). Any thread.
    static std::size_t currentTextureMemory();

protected:
    Texture() = default;
    void SetSize(int width, int height) { _width = width; _height = height; }
    // Sets the bytes this texture is accounted for.
    void Account(std::size_t bytes);

private:
    friend class TextureNames;
    // The pixels of a texture name made or freed. Any thread.
    static void AccountNameMemory(std::ptrdiff_t delta);

    int _width = 0;
    int _height = 0;
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
    int _anisoLevel = 1;
    std::size_t _accountedBytes = 0;
};

}  // namespace engine
