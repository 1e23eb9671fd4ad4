// The toolbox through which screens turn an image address into a texture: PNG and JPEG downloads go
// through the engine's image decoding, GIF images and local photo files through the Android side's
// bitmap decoder, pictures shrink by a bilinear resize on a worker task, and a large photo can be cut
// into 4 x 4 tile textures.
//
// Main thread only, except CopyLinear and CopyLinear4, which run on any thread (the resize's worker
// task). Every promise made here settles on the main thread. Textures made here belong to the
// caller. The texture cache exists for callers that release images through it; nothing adds to it,
// so it stays empty for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/util/DecodedImage.h"
#include "core/util/GetResizedParams.h"
#include "core/util/StbImageTextureFormat.h"
#include "engine/async/Promise.h"
#include "engine/async/RoutineHandle.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"

namespace engine::ui {
class RawImage;
}

namespace corvalin {

class TextureExtensions {
public:
    static constexpr const char* TAG = "TextureExtensions";
    static constexpr int MAX_TEXTURES_IN_CACHE = 128;
    // The decoder's failure, whatever made it fail.
    static constexpr const char* DECODER_ERROR = "Not enough memory to load bitmap data";

    using TexturePtr = std::shared_ptr<engine::Texture2D>;
    using Bytes = std::vector<std::uint8_t>;

    // A url ending in ".gif" (case-sensitive) goes through the bitmap decoder and becomes an 8-bit
    // texture without mipmaps, filtered bilinear or point by `bilinear`, clamped. Any other url is
    // downloaded and decoded by the engine (the bilinear flag does not apply). A failed download
    // rejects with the download's error text, and bytes that are not a PNG or JPEG picture (an error
    // page sent with status 200, say) with NotAPictureText, the texture made for them destroyed.
    // With markNonReadable the texture keeps no pixel copy.
    static engine::Promise<TexturePtr> LoadTexture(const std::string& url, bool markNonReadable, bool bilinear);
    // Loads (non-readable, bilinear) and sets the texture on the widget if it still exists then; a
    // failure becomes one error line with the error's message and leaves the widget as it was.
    static void LoadTexture(engine::ui::RawImage* widget, const std::string& url);
    // Null bytes give null. Otherwise a texture that the engine decoded the PNG or JPEG bytes into;
    // bytes it cannot read leave a 2 x 2 texture, returned all the same.
    static TexturePtr GetTextureFromBytes(const Bytes* bytes, bool markNonReadable);

    // A path not ending in ".gif" is decoded from the file; a ".gif" address is downloaded and its
    // bytes decoded. For ".gif" the format must be one of the four values, else this throws an
    // ArgumentOutOfRangeError naming "textureFormat" before anything starts. The decoded image always
    // has 4 channels.
    static engine::Promise<DecodedImage> LoadStbImage(const std::string& filePath, StbImageTextureFormat textureFormat);
    // The format is not used.
    static engine::Promise<DecodedImage> LoadStbImage(const Bytes& bytes, StbImageTextureFormat textureFormat);
    // The Android bitmap decoder: polled once per frame on the promise timer, with no time limit.
    // Rejects with DECODER_ERROR when the decoder reports an error (also when it reports both).
    static engine::Promise<DecodedImage> DecodeBytes(const Bytes& bytes);
    static engine::Promise<DecodedImage> DecodeFile(const std::string& path);

    // The source rectangle of `image` resized bilinearly to `resultSize` on a worker task: resolves
    // with resultSize.width x resultSize.height x image.Channels bytes, or rejects with the task's
    // error (an invalid rectangle or size among them).
    static engine::Promise<Bytes> GetResizedBytes(const DecodedImage& image, PixelRect sourceRect,
                                                  PixelSize resultSize);
    // The bilinear copy of srcRect of `source` into dstRect of `dest` (see the .cpp for the exact
    // arithmetic, which screens' tiles depend on byte for byte). Hands over to CopyLinear4 when the
    // destination rectangle's width and the destination's width are multiples of 4. Throws
    // engine::ArgumentException when a rectangle or an array does not fit its image. Any thread; a
    // large copy shares its rows with tasks of the shared thread pool and returns once every row is
    // written (it never waits for a task that has not started).
    static void CopyLinear(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest, PixelRect dstRect);
    // The same bytes, four destination pixels per pass; dstRect.width must be a multiple of 4.
    static void CopyLinear4(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest, PixelRect dstRect);

    // 16 tile textures in slot order (row r, column c in slot r x 4 + c; rows follow the rows of
    // Data), each resized on its own worker task from its part of the image to one common tile size
    // of at most 1024 pixels a side. Resolves once all are made; rejects as soon as one fails (the
    // tiles already made are not released). An image without a size rejects at once.
    static engine::Promise<std::vector<TexturePtr>> GetSlicedTextures4X4(const DecodedImage& image,
                                                                         bool makeNoLongerReadable);
    // The common tile size of a slicing.
    static PixelSize SliceTileSize(std::int32_t width, std::int32_t height);

    // Starts a routine on the pump that downloads the texture and sets it on the widget (the previous
    // one is not released). Null, empty and "null" urls send nothing. A network or HTTP error, or a
    // body that is no image, is logged unless its text begins with "404"; the widget is then left
    // unchanged. The request is released however the routine ends, also when it is stopped.
    static engine::RoutineHandle GoodOldLoadTexture(engine::ui::RawImage* widget, const std::string& url);

    // The rejection text of a reply that is no picture: names the address without its query.
    static std::string NotAPictureText(const std::string& url);

    // The texture format of a channel count: 4 RGBA32, 3 RGB24, 2 RG16, anything else R8.
    static engine::TextureFormat FormatOfChannels(std::int32_t channels);

    // The cache. Destroys every cached texture, last entry first, and empties the cache.
    static void ForceCleanupTextureCache();
    // No effect; screens call it when an item lets go of its image.
    static void ReturnTextureToCache(const std::string& url);
    static void AddTextureToCache(const std::string& url, const TexturePtr& texture, std::int32_t count);
    static void KillOneUnusedTextureInCache();
    static void CleanupTextureCache();
    // Starts a routine on the pump that ends at once.
    static void PreloadTextureInCache(const std::string& url);
    static std::size_t TextureCacheCount();

private:
    static TexturePtr MakeRawTexture(std::int32_t channels, int width, int height, bool bilinear,
                                     bool markNonReadable, std::span<const std::uint8_t> pixels);
    static engine::Promise<DecodedImage> Decode(bool file, const Bytes* bytes, const std::string& path);
};

}  // namespace corvalin
