// A texture a camera renders into, kept as its parameters: nothing is drawn on this machine. Its
// storage counts as texture memory while it is created. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/render/TextureNames.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Default, DefaultHDR, ARGBHalf, R8, Depth };

class RenderTexture : public Texture {
public:
    // depth: bits of the depth buffer (0, 16, 24 or 32). The storage is created at once. Throws
    // ArgumentOutOfRangeException for a size under 1 or over 16384.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depth,
                                                 RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return _depth; }
    RenderTextureFormat format() const { return _format; }
    bool IsCreated() const { return _created; }
    // (Re)creates the storage; true when it exists afterwards.
    bool Create();
    // Frees the storage; the texture can be created again.
    void Release();

    // The texture name whose picture was last drawn into this target (0: none). The picture keeps
    // its own size: a reader samples it scaled over the whole target.
    void SetDrawnName(std::int32_t name) { _drawnName = name; }
    std::int32_t drawnName() const { return _drawnName; }
    // The drawn picture, read through its name: its own size and pixels. Nothing when nothing was
    // drawn or the name is gone.
    std::optional<TextureNames::Pixels> ReadPixels() const;

protected:
    void ReleaseData() override {
        Release();
        _drawnName = 0;
    }

private:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    std::size_t StorageBytes() const;

    int _depth;
    RenderTextureFormat _format;
    bool _created = false;
    std::int32_t _drawnName = 0;
};

}  // namespace engine
