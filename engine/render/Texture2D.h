// A 2D texture kept as data: size, pixel format, optional mip chain and the pixel bytes. Main thread
// only.
//
// Rows are stored bottom row first (row 0 is v = 0), as the engine's textures are; LoadImage turns
// the file's top-first rows around. A texture is readable until Apply(..., makeNoLongerReadable =
// true): after that every pixel read or write from code throws EngineException, while the uploaded
// pixels stay available to a renderer (and tests) through uploadedData().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    // A texture of width x height pixels (1 to MaxSize each), zero-filled; with mipChain, every mip
    // level down to 1 x 1 is stored as well. Throws ArgumentOutOfRangeException for other sizes.
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true, bool linear = false);
    // Small built-in textures shared by everyone (never unloaded): black is transparent black.
    static const std::shared_ptr<Texture2D>& blackTexture();
    static const std::shared_ptr<Texture2D>& whiteTexture();

    static constexpr int MaxSize = 16384;

    TextureFormat format() const { return _format; }
    int mipmapCount() const override { return _mipCount; }
    bool isReadable() const { return _readable; }
    bool isLinear() const { return _linear; }

    // Replaces the pixel bytes of every level, in the format's layout, level 0 first. Throws
    // EngineException when data is shorter than the texture (longer data is cut) or the texture is
    // not readable. Takes effect for a renderer on Apply.
    void LoadRawTextureData(std::span<const std::uint8_t> data);
    // A copy of the bytes of every level. Throws EngineException when not readable.
    std::vector<std::uint8_t> GetRawTextureData() const;
    // colors: width x height of that level, bottom row first. Throws ArgumentException for a wrong
    // count or level, EngineException when not readable.
    void SetPixels32(std::span<const Color32> colors, int mipLevel = 0);
    std::vector<Color32> GetPixels32(int mipLevel = 0) const;

    // Uploads the pixels; with updateMipmaps, levels 1 and up are first rebuilt from level 0 by
    // averaging. makeNoLongerReadable releases the code's access to the pixels for good. Throws
    // EngineException on a texture that is not readable.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // New size (and format and mip flag), zero-filled and readable again. False, unchanged, for an
    // invalid size.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap);
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap) {
        return Reinitialize(width, height, format, hasMipMap);
    }

    // Decodes PNG or JPEG bytes into this texture, replacing its size and format (PNG: RGBA32, JPEG:
    // RGB24; the mip flag is kept) and uploading it; markNonReadable as for Apply. Bytes that are not
    // a PNG or JPEG, are cut short or corrupt, or describe an image over the decoder's pixel limit give
    // false and leave the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);

    // What a renderer would sample: the bytes as of the last Apply or LoadImage (every level), also
    // when the texture is no longer readable. Empty before the first upload.
    std::span<const std::uint8_t> uploadedData() const { return _uploaded; }
    int uploadCount() const { return _uploadCount; }

    // Byte size of one level / of all levels of a texture with these parameters.
    static std::size_t LevelSize(int width, int height, TextureFormat format, int level);
    static int MipCount(int width, int height, bool mipChain);

protected:
    void ReleaseData() override;

private:
    Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear);
    // Takes `pixels` as the new contents when it has the size of every level, else zeroes them.
    void Allocate(int width, int height, TextureFormat format, bool mipChain, std::vector<std::uint8_t> pixels = {});
    void RequireReadable() const;
    std::size_t LevelOffset(int level) const;
    void RebuildMipmaps();

    TextureFormat _format;
    int _mipCount = 1;
    bool _linear = false;
    bool _readable = true;
    int _uploadCount = 0;
    std::vector<std::uint8_t> _pixels;    // the code's copy, all levels
    std::vector<std::uint8_t> _uploaded;  // the renderer's copy
};

}  // namespace engine
