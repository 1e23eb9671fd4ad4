// A texture a camera renders into, kept as its parameters: nothing is drawn on this machine. Its
// storage counts as texture memory while it is created. Main thread only.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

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

protected:
    void ReleaseData() override { Release(); }

private:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format);
    std::size_t StorageBytes() const;

    int _depth;
    RenderTextureFormat _format;
    bool _created = false;
};

}  // namespace engine
