/*
 * Keeps a texture's pixels as bytes, all mip levels back to back, in two copies: the one code
 * edits and the one last uploaded. Creation and resizing go through Allocate, which sets size,
 * level count and buffer together. Pixel edits change the first copy only, and Apply passes it on
 * to the second. LoadImage runs the whole path: header checks, decoding into a fresh buffer,
 * Allocate, then Apply. Reading or editing pixels needs a live, readable texture and throws
 * otherwise.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/render/EngineException.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

namespace {

bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= Texture2D::MaxSize && height <= Texture2D::MaxSize;
}

// One pixel of `format` at p as a colour; missing colour channels read 0, missing alpha 255.
Color32 ReadPixel(const std::uint8_t* p, TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return {p[0], 0, 0, 255};
        case TextureFormat::RG16: return {p[0], p[1], 0, 255};
        case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
        case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
        // Alpha is the first byte here, so the colour channels sit one byte later than in RGBA32.
        case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    }
    return {};
}

// Channels the format lacks are dropped: (10, 20, 30, 40) written as R8 reads back as (10, 0, 0,
// 255).
void WritePixel(std::uint8_t* p, TextureFormat format, Color32 c) {
    switch (format) {
        case TextureFormat::R8: p[0] = c.r; break;
        case TextureFormat::RG16: p[0] = c.r; p[1] = c.g; break;
        case TextureFormat::RGB24: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
        case TextureFormat::RGBA32: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; break;
        case TextureFormat::ARGB32: p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; break;
    }
}

// The shift halves once per level, and max keeps the short side from reaching 0: for 8 x 2, level
// 2 is 2 x 1.
int LevelDimension(int size, int level) { return std::max(1, size >> level); }

std::shared_ptr<Texture2D> MakeBuiltIn(const char* name, Color32 color) {
    auto texture = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    texture->SetName(name);
    // One colour for each of the 4 x 4 pixels; SetPixels32 throws on any other count.
    std::vector<Color32> pixels(16, color);
    texture->SetPixels32(pixels);
    // Has to come after SetPixels32, because it ends access to the pixels. There is one level
    // only, so no mipmaps to rebuild.
    texture->Apply(false, true);
    return texture;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : _format(format), _linear(linear) {
    Allocate(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain,
                                             bool linear) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!ValidSize(width, height)) {
        throw ArgumentOutOfRangeException("Texture size must be 1 to " + std::to_string(MaxSize) +
                                          " pixels on each side, not " + std::to_string(width) + " x " +
                                          std::to_string(height));
    }
    return Register(new Texture2D(width, height, format, mipChain, linear));
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    // Built on the first call; the static pointer then keeps the texture referenced until the
    // program ends.
    static const std::shared_ptr<Texture2D> texture = MakeBuiltIn("BlackTexture", {0, 0, 0, 0});
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> texture = MakeBuiltIn("WhiteTexture", {255, 255, 255, 255});
    return texture;
}

int Texture2D::MipCount(int width, int height, bool mipChain) {
    if (!mipChain) return 1;
    int count = 1;
    // The longer side decides, so the chain ends at 1 x 1: 8 x 2 has sides 8, 4, 2 and 1, giving 4
    // levels.
    for (int size = std::max(width, height); size > 1; size >>= 1) ++count;
    return count;
}

std::size_t Texture2D::LevelSize(int width, int height, TextureFormat format, int level) {
    return static_cast<std::size_t>(LevelDimension(width, level)) *
           static_cast<std::size_t>(LevelDimension(height, level)) * BytesPerPixel(format);
}

// Sums the sizes of the levels before this one. An 8 x 2 RGBA32 chain has levels of 64, 16, 8 and
// 4 bytes, so level 2 starts at 80, and passing the level count gives the whole size, 92.
std::size_t Texture2D::LevelOffset(int level) const {
    std::size_t offset = 0;
    for (int i = 0; i < level; ++i) offset += LevelSize(width(), height(), _format, i);
    return offset;
}

void Texture2D::Allocate(int width, int height, TextureFormat format, bool mipChain, std::vector<std::uint8_t> pixels) {
    SetSize(width, height);
    _format = format;
    _mipCount = MipCount(width, height, mipChain);
    _readable = true;
    // LevelOffset reads the size, format and level count, so those are set above first. The
    // default empty vector never matches, since a valid size needs at least one byte, and so leads
    // to zeroed pixels.
    if (pixels.size() == LevelOffset(_mipCount)) {
        _pixels = std::move(pixels);
    } else {
        _pixels.assign(LevelOffset(_mipCount), 0);
    }
    // The old upload no longer fits the new size or format, so uploadedData() is empty until the
    // next Apply. The upload count carries on.
    _uploaded.clear();
    _uploaded.shrink_to_fit();
    Account(_pixels.size());
}

void Texture2D::RequireReadable() const {
    // Tested first because ReleaseData also clears _readable, and a destroyed texture would
    // otherwise get the message about uploading.
    if (!IsAlive()) throw EngineException("Texture '" + name() + "' has been destroyed");
    if (!_readable) {
        throw EngineException("Texture '" + name() +
                              "' is not readable: its pixel memory was released when it was uploaded");
    }
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    RequireReadable();
    if (data.size() < _pixels.size()) {
        throw EngineException("LoadRawTextureData: not enough data provided (" + std::to_string(data.size()) +
                              " bytes for " + std::to_string(_pixels.size()) + ")");
    }
    std::memcpy(_pixels.data(), data.data(), _pixels.size());
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
    RequireReadable();
    return _pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> colors, int mipLevel) {
    RequireReadable();
    if (mipLevel < 0 || mipLevel >= _mipCount) throw ArgumentException("Invalid mip level " + std::to_string(mipLevel));
    std::size_t count = static_cast<std::size_t>(LevelDimension(width(), mipLevel)) *
                        static_cast<std::size_t>(LevelDimension(height(), mipLevel));
    // The count must match the level exactly: level 1 of an 8 x 4 texture takes 4 x 2 = 8 colours.
    if (colors.size() != count) {
        throw ArgumentException("SetPixels32 needs " + std::to_string(count) + " colours, got " +
                                std::to_string(colors.size()));
    }
    std::size_t bpp = BytesPerPixel(_format);
    std::uint8_t* out = _pixels.data() + LevelOffset(mipLevel);
    for (std::size_t i = 0; i < count; ++i) WritePixel(out + i * bpp, _format, colors[i]);
}

std::vector<Color32> Texture2D::GetPixels32(int mipLevel) const {
    RequireReadable();
    if (mipLevel < 0 || mipLevel >= _mipCount) throw ArgumentException("Invalid mip level " + std::to_string(mipLevel));
    std::size_t count = static_cast<std::size_t>(LevelDimension(width(), mipLevel)) *
                        static_cast<std::size_t>(LevelDimension(height(), mipLevel));
    std::size_t bpp = BytesPerPixel(_format);
    const std::uint8_t* in = _pixels.data() + LevelOffset(mipLevel);
    std::vector<Color32> colors(count);
    for (std::size_t i = 0; i < count; ++i) colors[i] = ReadPixel(in + i * bpp, _format);
    return colors;
}

void Texture2D::RebuildMipmaps() {
    std::size_t bpp = BytesPerPixel(_format);
    // Levels go in rising order, because each is averaged from the one just before it.
    for (int level = 1; level < _mipCount; ++level) {
        int srcW = LevelDimension(width(), level - 1);
        int srcH = LevelDimension(height(), level - 1);
        int dstW = LevelDimension(width(), level);
        int dstH = LevelDimension(height(), level);
        const std::uint8_t* src = _pixels.data() + LevelOffset(level - 1);
        std::uint8_t* dst = _pixels.data() + LevelOffset(level);
        for (int y = 0; y < dstH; ++y) {
            for (int x = 0; x < dstW; ++x) {
                // The 2 x 2 block above, clipped where the source level is one pixel wide or high.
                int x0 = std::min(2 * x, srcW - 1), x1 = std::min(2 * x + 1, srcW - 1);
                // With a source one pixel high, y0 and y1 are both 0, so each pixel counts twice
                // and the result is the average of two neighbours.
                int y0 = std::min(2 * y, srcH - 1), y1 = std::min(2 * y + 1, srcH - 1);
                // Each byte of the pixel is averaged by itself, so the order of the channels does
                // not matter.
                for (std::size_t c = 0; c < bpp; ++c) {
                    auto at = [&](int px, int py) { return src[(static_cast<std::size_t>(py) * srcW + px) * bpp + c]; };
                    unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives 11
                    // where 43 / 4 would give 10.
                    dst[(static_cast<std::size_t>(y) * dstW + x) * bpp + c] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    ENGINE_ASSERT_MAIN_THREAD();
    RequireReadable();
    // Runs before the hand-over below, so that the uploaded bytes include the new levels.
    if (updateMipmaps) RebuildMipmaps();
    if (makeNoLongerReadable) {
        // Moving hands over the buffer without a copy; from here on RequireReadable throws until
        // Allocate makes the texture readable again.
        _uploaded = std::move(_pixels);
        _pixels = {};
        _readable = false;
    } else {
        // A real copy, so later edits stay out of uploadedData() until the next Apply.
        _uploaded = _pixels;
    }
    ++_uploadCount;
}

bool Texture2D::Reinitialize(int width, int height) { return Reinitialize(width, height, _format, _mipCount > 1); }

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Both checks come before Allocate, so a refused call leaves the old pixels in place.
    if (!IsAlive() || !ValidSize(width, height)) return false;
    Allocate(width, height, format, hasMipMap);
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!IsAlive()) return false;
    std::optional<ImageHeader> header = ImageDecoder::ReadHeader(data);
    if (!header || (header->type != ImageFileType::Png && header->type != ImageFileType::Jpeg)) return false;
    // The dimensions come from the data itself, so they are checked before a buffer of that size
    // is allocated.
    if (!ValidSize(header->width, header->height) || !ImageDecoder::CheckLimit(*header)) return false;
    TextureFormat format = header->type == ImageFileType::Png ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    // Decoded straight into the new level 0, bottom row first as the texture keeps it; the texture
    // takes the buffer only once the whole image has decoded.
    int mipCount = MipCount(header->width, header->height, _mipCount > 1);
    // This total must equal the one Allocate computes from the same size, format and mip flag; on
    // a mismatch Allocate would drop the decoded pixels and zero the texture.
    std::size_t total = 0;
    for (int level = 0; level < mipCount; ++level) total += LevelSize(header->width, header->height, format, level);
    std::vector<std::uint8_t> pixels(total);
    // The decoder sees level 0 only; the levels after it stay zero until Apply rebuilds them.
    std::span<std::uint8_t> levelZero(pixels.data(), LevelSize(header->width, header->height, format, 0));
    if (!ImageDecoder::DecodeInto(data, *header, static_cast<int>(BytesPerPixel(format)), levelZero,
                                  RowOrder::BottomFirst)) {
        // No member has changed yet, so the texture keeps its earlier picture.
        return false;
    }
    // Also sets _readable again, which Apply needs, so an image can be loaded into a texture that
    // had given up its pixels.
    Allocate(header->width, header->height, format, _mipCount > 1, std::move(pixels));
    Apply(true, markNonReadable);
    return true;
}

// Size and accounted bytes drop to zero along with the pixels, so the Account(0) in the base
// destructor later changes nothing.
void Texture2D::ReleaseData() {
    _pixels = {};
    _uploaded = {};
    _readable = false;
    SetSize(0, 0);
    Account(0);
}

}  // namespace engine
