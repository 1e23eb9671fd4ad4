/*
 * Turns addresses, files and bytes into textures or decoded pixels. Addresses ending in .gif go
 * through a Java decoder object: Decode starts it, polls its flags, reads the pixels and settles a
 * promise, and MakeRawTexture builds the texture from them. Other addresses are downloaded and
 * decoded by the texture object itself. Download and decoding failures reject the promise, while
 * the forms that fill a widget log them, and set the texture only if the widget is still there
 * when loading ends.
 */
#include "core/util/TextureExtensions.h"

#include <utility>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/ArgumentOutOfRangeError.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Object.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImage.h"

namespace corvalin {

using engine::Promise;
using TexturePtr = TextureExtensions::TexturePtr;

namespace {

constexpr const char* BITMAP_DECODER_CLASS = "com.corvalin.image_gallery.BitmapDecoder";

// The test is exact and case-sensitive: "a.gif" passes, "a.GIF" and "a.gif?x=1" do not.
bool EndsWithGif(const std::string& url) { return url.ends_with(".gif"); }

struct CacheEntry {
    std::string url;
    std::int32_t count = 0;
    TexturePtr texture;
};

std::vector<CacheEntry>& Cache() {
    static std::vector<CacheEntry> cache = [] {
        std::vector<CacheEntry> made;
        made.reserve(TextureExtensions::MAX_TEXTURES_IN_CACHE);
        return made;
    }();
    return cache;
}

// Releases the request however the routine ends: at its end or when its frame is destroyed because
// the routine was stopped.
struct DisposeOnExit {
    std::shared_ptr<engine::WebRequest> request;
    ~DisposeOnExit() {
        if (request) request->Dispose();
    }
};

// Both parameters are taken by value so that they live in the coroutine's frame; a reference to
// the caller's string could dangle once the routine is suspended.
engine::Routine GoodOldLoadRoutine(engine::Ref<engine::ui::RawImage> widget, std::string url) {
    // The guard owns the request from the start, so stopping the routine during the wait below
    // still disposes of it.
    DisposeOnExit guard{engine::DownloadHandlerTexture::GetTexture(std::move(url))};
    co_await guard.request->SendWebRequest();
    const engine::WebRequest& request = *guard.request;
    TexturePtr texture = request.result() == engine::WebRequestResult::Success
                             ? engine::DownloadHandlerTexture::GetContent(request)
                             : nullptr;
    if (!texture) {
        // A body that is no image fails as a data-processing error: logged like the others.
        const std::string& error = request.error();
        // An error text starting with "404" ends the routine without a log entry; in every failure
        // the widget keeps the texture it had.
        if (!error.starts_with("404")) AppLog::e(TextureExtensions::TAG, engine::Clip(error));
        co_return;
    }
    // The widget may have been destroyed during the wait, so it is tested only now.
    if (widget) widget->SetTexture(std::move(texture));
}

engine::Routine EndAtOnce() { co_return; }

// Call this only after the decoder has reported loaded without an error. The channel count is set
// here, not read from the decoder, so the bytes are taken as four per pixel: a 10 by 5 picture has
// 200.
DecodedImage ImageFromDecoder(const engine::java::JavaObject& decoder) {
    DecodedImage image;
    image.Channels = 4;
    image.SourceChannels = 4;
    image.Width = decoder.Get<std::int32_t>("bitmapWidth");
    image.Height = decoder.Get<std::int32_t>("bitmapHeight");
    image.Data = std::make_shared<std::vector<std::uint8_t>>(decoder.Get<std::vector<std::uint8_t>>("bitmapBytes"));
    return image;
}

}  // namespace

engine::TextureFormat TextureExtensions::FormatOfChannels(std::int32_t channels) {
    switch (channels) {
        case 4: return engine::TextureFormat::RGBA32;
        case 3: return engine::TextureFormat::RGB24;
        case 2: return engine::TextureFormat::RG16;
        // One channel and any count outside 2 to 4 end up here.
        default: return engine::TextureFormat::R8;
    }
}

TexturePtr TextureExtensions::MakeRawTexture(std::int32_t channels, int width, int height, bool bilinear,
                                             bool markNonReadable, std::span<const std::uint8_t> pixels) {
    TexturePtr texture = engine::Texture2D::Create(width, height, FormatOfChannels(channels), false);
    texture->SetFilterMode(bilinear ? engine::FilterMode::Bilinear : engine::FilterMode::Point);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // The bytes carry no layout of their own, so they must match the size and format chosen at
    // creation: 3 by 2 pixels in four channels are 24 bytes. They go in before Apply, which may
    // end access to the pixels.
    texture->LoadRawTextureData(pixels);
    texture->Apply(false, markNonReadable);
    return texture;
}

Promise<TexturePtr> TextureExtensions::LoadTexture(const std::string& url, bool markNonReadable, bool bilinear) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (EndsWithGif(url)) {
        return LoadStbImage(url, StbImageTextureFormat::rgb).Then([markNonReadable, bilinear](const DecodedImage& image) {
            // Stays an empty span when there is no data. The span only borrows the vector, which
            // the image keeps alive during the call.
            std::span<const std::uint8_t> pixels;
            if (image.Data) pixels = *image.Data;
            return MakeRawTexture(image.Channels, image.Width, image.Height, bilinear, markNonReadable, pixels);
        });
    }
    return AsyncManager::LoadBytes(url).Then([url, markNonReadable](const Bytes& bytes) {
        // LoadImage decodes into an existing texture, so a small one is made first. If decoding
        // fails it is destroyed before the throw, which rejects the promise.
        TexturePtr texture = engine::Texture2D::Create(2, 2);
        if (!texture->LoadImage(bytes, markNonReadable)) {
            // An error page or any other body that is no picture: no placeholder texture is handed on.
            engine::Object::Destroy(texture.get());
            throw engine::Exception(NotAPictureText(url));
        }
        return texture;
    });
}

// Only the part before the first '?' or '#' is named, so "a.png?t=1" appears as "a.png"; without
// either mark the whole address is used, clipped.
std::string TextureExtensions::NotAPictureText(const std::string& url) {
    // The query and fragment stay out of the text: they may carry a token.
    return "No PNG or JPEG picture at " + engine::Clip(url.substr(0, url.find_first_of("?#")));
}

void TextureExtensions::LoadTexture(engine::ui::RawImage* widget, const std::string& url) {
    // The load may outlast the widget, so the callback holds this handle and tests it instead of
    // keeping the raw pointer.
    engine::Ref<engine::ui::RawImage> target(widget);
    LoadTexture(url, true, true)
        .Then([target](const TexturePtr& texture) {
            if (target) target->SetTexture(texture);
        })
        .Catch([](const std::exception_ptr& error) { AppLog::e(TAG, engine::Clip(engine::Message(error))); });
}

TexturePtr TextureExtensions::GetTextureFromBytes(const Bytes* bytes, bool markNonReadable) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Null bytes give null, but a texture in return does not prove that decoding worked, since the
    // result of LoadImage is not looked at.
    if (!bytes) return nullptr;
    TexturePtr texture = engine::Texture2D::Create(2, 2);
    // Bytes the engine cannot decode leave the texture as it was made; the caller gets it all the same.
    texture->LoadImage(*bytes, markNonReadable);
    return texture;
}

Promise<DecodedImage> TextureExtensions::LoadStbImage(const std::string& filePath, StbImageTextureFormat textureFormat) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!EndsWithGif(filePath)) return DecodeFile(filePath);
    const int format = static_cast<int>(textureFormat);
    // The requested layout is only checked for range, and only for .gif paths; the decoded image
    // has four channels whichever is asked. A bad value throws at once instead of rejecting the
    // promise.
    if (format < 1 || format > 4) throw ArgumentOutOfRangeError("textureFormat");
    return AsyncManager::LoadBytes(filePath).Then([](const Bytes& bytes) { return DecodeBytes(bytes); });
}

Promise<DecodedImage> TextureExtensions::LoadStbImage(const Bytes& bytes, StbImageTextureFormat) {
    return DecodeBytes(bytes);
}

Promise<DecodedImage> TextureExtensions::DecodeBytes(const Bytes& bytes) { return Decode(false, &bytes, {}); }

Promise<DecodedImage> TextureExtensions::DecodeFile(const std::string& path) { return Decode(true, nullptr, path); }

// One decoder object per decoding, created, polled and released on the main thread; it lives until
// the promise settles. A bridge that refuses the call rejects the promise instead of throwing.
Promise<DecodedImage> TextureExtensions::Decode(bool file, const Bytes* bytes, const std::string& path) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Declared outside the try so that the catch can reach it, whether creating the decoder or
    // calling it failed.
    engine::java::JavaObject decoder;
    try {
        decoder = engine::java::JavaObject(BITMAP_DECODER_CLASS);
        if (file) {
            decoder.Call("decodeFile", path);
        } else {
            // The pointer is set whenever file is false, because DecodeBytes passes the address of
            // its reference; DecodeFile passes null and takes the other branch.
            decoder.Call("decodeBytes", *bytes);
        }
    } catch (...) {
        decoder.Dispose();
        return Promise<DecodedImage>::Rejected(std::current_exception());
    }
    Promise<DecodedImage> promise;
    AsyncManager::WaitUntil([decoder](const engine::TimeData&) {
        // Either flag ends the wait; a decoder that failed need not report loaded as well.
        return decoder.Get<bool>("isError") || decoder.Get<bool>("loaded");
    }).Then([decoder, promise]() mutable {
          std::exception_ptr failure;
          DecodedImage image;
          // Reading the decoder can itself throw. Catching it here lets the code below still
          // release the decoder and reject; otherwise the returned promise would stay unsettled.
          try {
              if (decoder.Get<bool>("isError")) {
                  failure = std::make_exception_ptr(engine::Exception(DECODER_ERROR));
              } else {
                  image = ImageFromDecoder(decoder);
              }
          } catch (...) {
              failure = std::current_exception();
          }
          // Released once the pixels have been read and before the promise settles, so no
          // continuation runs with the decoder still held.
          decoder.Dispose();
          if (failure) {
              promise.Reject(failure);
          } else {
              promise.Resolve(std::move(image));
          }
      }, [decoder, promise](const std::exception_ptr& error) mutable {
          // A wait that fails ends the same way: the decoder is released and the error passed on
          // to the caller's promise.
          decoder.Dispose();
          promise.Reject(error);
      });
    return promise;
}

engine::RoutineHandle TextureExtensions::GoodOldLoadTexture(engine::ui::RawImage* widget, const std::string& url) {
    // An empty address or the literal text "null" starts a routine that ends at once, so the
    // caller gets a handle in this case too and no request is made.
    if (url.empty() || url == "null") return AsyncManager::EvaluateRoutine(EndAtOnce());
    return AsyncManager::EvaluateRoutine(GoodOldLoadRoutine(engine::Ref<engine::ui::RawImage>(widget), url));
}

void TextureExtensions::ForceCleanupTextureCache() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto& cache = Cache();
    // The textures are destroyed before the list is cleared, because the entries supply the
    // pointers.
    for (auto entry = cache.rbegin(); entry != cache.rend(); ++entry) {
        engine::Object::Destroy(entry->texture.get());
    }
    cache.clear();
}

void TextureExtensions::ReturnTextureToCache(const std::string&) {}
void TextureExtensions::AddTextureToCache(const std::string&, const TexturePtr&, std::int32_t) {}
void TextureExtensions::KillOneUnusedTextureInCache() {}
void TextureExtensions::CleanupTextureCache() {}
void TextureExtensions::PreloadTextureInCache(const std::string&) { AsyncManager::EvaluateRoutine(EndAtOnce()); }
std::size_t TextureExtensions::TextureCacheCount() { return Cache().size(); }

}  // namespace corvalin
