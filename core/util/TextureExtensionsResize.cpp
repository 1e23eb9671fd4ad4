// The bilinear resize and the 4 x 4 slicing of TextureExtensions.
//
// The copy's arithmetic is fixed, because screens compare tiles byte for byte: single-precision
// steps (source size / destination size), positions accumulated by repeated addition, neighbours
// looked up in the flat byte array (the right neighbour of a row's last pixel is the next row's
// first pixel; anything past the end is the array's last pixel), and each blend truncated toward
// zero with its low 8 bits stored.
#include "core/util/TextureExtensions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/async/AsyncManager.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

using engine::Promise;
using TexturePtr = TextureExtensions::TexturePtr;

namespace {

inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// floor() of a position: positions start at 0 and only grow, so truncation gives the same value
// without a call into the maths library.
inline std::int64_t FloorOf(float position) { return static_cast<std::int64_t>(position); }

// What one copy needs, checked once before any byte is touched.
struct CopyPlan {
    const std::uint8_t* src = nullptr;
    std::uint8_t* dst = nullptr;
    std::int64_t rowStride = 0;  // S: source row bytes
    std::int64_t destStride = 0; // D: destination row bytes
    std::int64_t lastPixel = 0;  // M: start of the array's last whole pixel
    std::int64_t srcChannels = 0;
    int channels = 0;            // c: destination channels
    float stepX = 0;
    float stepY = 0;
};

std::string RectText(const PixelRect& r) {
    std::string text = "(";
    for (std::int32_t value : {r.x, r.y, r.width, r.height}) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(value);
    }
    return text += ")";
}

[[noreturn]] void Refuse(const std::string& what) { throw engine::ArgumentException(what); }

// Reads stay inside the source array by the clamp to M; writes must stay inside the destination, so
// its rectangle has to lie within it. The source rectangle must start inside the image.
CopyPlan Plan(const DecodedImage& source, const PixelRect& srcRect, DecodedImage& dest, const PixelRect& dstRect) {
    const int c = dest.Channels;
    if (source.Channels < 1 || !source.Data || source.Data->size() < static_cast<std::size_t>(source.Channels)) {
        Refuse("the source image has no pixels");
    }
    if (c < 1 || c > source.Channels) Refuse("the destination needs 1 to " + std::to_string(source.Channels) + " channels");
    if (srcRect.x < 0 || srcRect.y < 0 || srcRect.width < 0 || srcRect.height < 0 ||
        std::int64_t{srcRect.x} + srcRect.width > source.Width || std::int64_t{srcRect.y} + srcRect.height > source.Height) {
        Refuse("source rectangle " + RectText(srcRect) + " is outside the source image");
    }
    if (dstRect.width > 0 && dstRect.height > 0) {
        if (dstRect.x < 0 || dstRect.y < 0 || std::int64_t{dstRect.x} + dstRect.width > dest.Width ||
            std::int64_t{dstRect.y} + dstRect.height > dest.Height) {
            Refuse("destination rectangle " + RectText(dstRect) + " is outside the destination image");
        }
        const std::int64_t needed = std::int64_t{dest.Width} * dest.Height * c;
        if (!dest.Data || static_cast<std::int64_t>(dest.Data->size()) < needed) {
            Refuse("the destination array is shorter than its image");
        }
    }
    CopyPlan plan;
    plan.src = source.Data->data();
    plan.dst = dest.Data ? dest.Data->data() : nullptr;
    plan.rowStride = std::int64_t{source.Width} * source.Channels;
    plan.destStride = std::int64_t{dest.Width} * c;
    plan.lastPixel = static_cast<std::int64_t>(source.Data->size()) - source.Channels;
    plan.srcChannels = source.Channels;
    plan.channels = c;
    if (dstRect.width > 0) plan.stepX = static_cast<float>(srcRect.width) / static_cast<float>(dstRect.width);
    if (dstRect.height > 0) plan.stepY = static_cast<float>(srcRect.height) / static_cast<float>(dstRect.height);
    return plan;
}

// One destination pixel at source position (sx, row) written at dst[out]. C is the channel count
// when it is known at compile time (1 to 4), 0 for any other.
template <int C>
inline void BlendPixel(const CopyPlan& plan, std::int64_t rowStart, std::int64_t srcX, float sx, float fy,
                       std::int64_t out) {
    const int channels = C > 0 ? C : plan.channels;
    const std::int64_t x0 = FloorOf(sx);
    const float fx = sx - static_cast<float>(x0);
    const std::int64_t M = plan.lastPixel;
    const std::int64_t p00 = std::min(rowStart + (srcX + x0) * channels, M);
    const std::int64_t p01 = std::min(p00 + plan.srcChannels, M);
    const std::int64_t p10 = std::min(p00 + plan.rowStride, M);
    const std::int64_t p11 = std::min(p10 + plan.srcChannels, M);
    const std::uint8_t* src = plan.src;
    std::uint8_t* dst = plan.dst + out;
    for (int ch = 0; ch < channels; ++ch) {
        const float top = Lerp(src[p00 + ch], src[p01 + ch], fx);
        const float bottom = Lerp(src[p10 + ch], src[p11 + ch], fx);
        dst[ch] = static_cast<std::uint8_t>(static_cast<std::int32_t>(Lerp(top, bottom, fy)));
    }
}

// The rows of one copy; Four writes four pixels per pass of the column loop.
template <int C, bool Four>
void CopyRows(const CopyPlan& plan, const PixelRect& srcRect, const PixelRect& dstRect) {
    const int c = plan.channels;
    const float stepX = plan.stepX;
    float sy = 0;
    for (std::int32_t i = 0; i < dstRect.height; ++i) {
        const std::int64_t y0 = FloorOf(sy);
        const float fy = sy - static_cast<float>(y0);
        const std::int64_t rowStart = plan.rowStride * (srcRect.y + y0);
        std::int64_t out = std::int64_t{dstRect.x} * c + plan.destStride * (dstRect.y + i);
        float sx = 0;
        if constexpr (Four) {
            for (std::int32_t k = 0; k < dstRect.width; k += 4) {
                // The same additions in the same order as the one-pixel loop.
                const float sx1 = sx + stepX;
                const float sx2 = sx1 + stepX;
                const float sx3 = sx2 + stepX;
                BlendPixel<C>(plan, rowStart, srcRect.x, sx, fy, out);
                BlendPixel<C>(plan, rowStart, srcRect.x, sx1, fy, out + c);
                BlendPixel<C>(plan, rowStart, srcRect.x, sx2, fy, out + 2 * c);
                BlendPixel<C>(plan, rowStart, srcRect.x, sx3, fy, out + 3 * c);
                out += 4 * c;
                sx = sx3 + stepX;
            }
        } else {
            for (std::int32_t k = 0; k < dstRect.width; ++k) {
                BlendPixel<C>(plan, rowStart, srcRect.x, sx, fy, out);
                out += c;
                sx += stepX;
            }
        }
        sy += plan.stepY;
    }
}

template <bool Four>
void Copy(const CopyPlan& plan, const PixelRect& srcRect, const PixelRect& dstRect) {
    switch (plan.channels) {
        case 1: CopyRows<1, Four>(plan, srcRect, dstRect); break;
        case 2: CopyRows<2, Four>(plan, srcRect, dstRect); break;
        case 3: CopyRows<3, Four>(plan, srcRect, dstRect); break;
        case 4: CopyRows<4, Four>(plan, srcRect, dstRect); break;
        default: CopyRows<0, Four>(plan, srcRect, dstRect); break;
    }
}

}  // namespace

void TextureExtensions::CopyLinear(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest,
                                   PixelRect dstRect) {
    if (dest.Width % 4 == 0 && dstRect.width % 4 == 0) {
        CopyLinear4(source, srcRect, dest, dstRect);
        return;
    }
    const CopyPlan plan = Plan(source, srcRect, dest, dstRect);
    if (dstRect.height > 0) Copy<false>(plan, srcRect, dstRect);
}

void TextureExtensions::CopyLinear4(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest,
                                    PixelRect dstRect) {
    if (dstRect.width % 4 != 0) Refuse("the four-pixel copy needs a destination width that is a multiple of 4");
    const CopyPlan plan = Plan(source, srcRect, dest, dstRect);
    if (dstRect.height > 0) Copy<true>(plan, srcRect, dstRect);
}

Promise<TextureExtensions::Bytes> TextureExtensions::GetResizedBytes(const DecodedImage& image, PixelRect sourceRect,
                                                                     PixelSize resultSize) {
    GetResizedParams params{image, sourceRect, resultSize};
    return AsyncManager::ExecuteOnAnotherThreadBoxed(
        std::move(params), [](BoxingCache<GetResizedParams>::Boxed& box) -> Bytes {
            // The pooled box outlives the task: it must not keep the (large) source array alive.
            GetResizedParams params = std::move(box.Value);
            box.Value = {};
            const PixelSize size = params.ResultSize;
            if (size.width < 0 || size.height < 0) Refuse("the result size must not be negative");
            DecodedImage dest;
            dest.Channels = params.Img.Channels;
            dest.SourceChannels = params.Img.SourceChannels;
            dest.Width = size.width;
            dest.Height = size.height;
            dest.Data = std::make_shared<Bytes>(static_cast<std::size_t>(std::max(dest.Channels, 0)) * size.width *
                                                size.height);
            CopyLinear(params.Img, params.SourceRect, dest, PixelRect{0, 0, size.width, size.height});
            return std::move(*dest.Data);
        });
}

PixelSize TextureExtensions::SliceTileSize(std::int32_t width, std::int32_t height) {
    const std::int32_t longSide = std::max(width, height);
    const std::int32_t tileMax = longSide >= 4096 ? 1024 : longSide / 4;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect < 1) return {static_cast<std::int32_t>(aspect * static_cast<float>(tileMax)), tileMax};
    return {tileMax, static_cast<std::int32_t>(static_cast<float>(tileMax) / aspect)};
}

Promise<std::vector<TexturePtr>> TextureExtensions::GetSlicedTextures4X4(const DecodedImage& image,
                                                                         bool makeNoLongerReadable) {
    if (image.Width <= 0 || image.Height <= 0) {
        return Promise<std::vector<TexturePtr>>::Rejected(engine::ArgumentException("the image has no size"));
    }
    const PixelSize tile = SliceTileSize(image.Width, image.Height);
    engine::Debug::Log("slice wil have size: (" + std::to_string(tile.width) + ", " + std::to_string(tile.height) + ")");
    const std::int32_t tileW = image.Width / 4;
    const std::int32_t tileH = image.Height / 4;
    std::vector<Promise<TexturePtr>> tiles;
    tiles.reserve(16);
    for (std::int32_t r = 0; r < 4; ++r) {
        for (std::int32_t col = 0; col < 4; ++col) {
            PixelRect area{col * tileW, r * tileH, col == 3 ? image.Width - 3 * tileW : tileW,
                           r == 3 ? image.Height - 3 * tileH : tileH};
            tiles.push_back(GetResizedBytes(image, area, tile).Then([channels = image.Channels, tile, makeNoLongerReadable](const Bytes& bytes) {
                return MakeRawTexture(channels, tile.width, tile.height, true, makeNoLongerReadable, bytes);
            }));
        }
    }
    return Promise<TexturePtr>::All(std::move(tiles));
}

}  // namespace corvalin
