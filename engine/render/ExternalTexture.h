// A texture whose pixels live outside the engine: it wraps a texture id made on the Java side (a GL
// texture fed by an Android surface; here a TextureNames name). It does not own the id and never
// frees it; it holds no pixel memory of its own, and its declared size and format are the caller's
// placeholders, not the name's. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"
#include "engine/render/TextureNames.h"

namespace engine {

class ExternalTexture : public Texture {
public:
    static std::shared_ptr<ExternalTexture> Create(int width, int height, TextureFormat format, bool mipChain,
                                                   bool linear, std::intptr_t nativeTexture);

    TextureFormat format() const { return _format; }
    bool isLinear() const { return _linear; }
    std::intptr_t nativeTexture() const { return _nativeTexture; }
    // Points the texture at another id (the producer swapped its surface texture).
    void UpdateExternalTexture(std::intptr_t nativeTexture) {
        _nativeTexture = nativeTexture;
        ++_updates;
    }
    // Number of UpdateExternalTexture calls.
    int updateCount() const { return _updates; }
    int mipmapCount() const override { return _mipCount; }
    // What a renderer would sample: the wrapped name's size and pixels, read through the name.
    // Nothing once the name is gone (or after the texture was destroyed).
    std::optional<TextureNames::Pixels> ReadPixels() const;

protected:
    void ReleaseData() override { _nativeTexture = 0; }

private:
    ExternalTexture(int width, int height, TextureFormat format, bool mipChain, bool linear, std::intptr_t id);

    TextureFormat _format;
    int _mipCount;
    bool _linear;
    std::intptr_t _nativeTexture;
    int _updates = 0;
};

}  // namespace engine
