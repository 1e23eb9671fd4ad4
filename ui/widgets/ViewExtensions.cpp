/*
 * Fills the widgets of item views and loads their pictures over HTTP. LoadImage hands a promise to
 * LoadImageRoutine, which checks the address, polls the request once per frame and then picks a
 * decoder; ShowGif and ShowResized both finish through Show. The routine itself rejects the
 * promise on a bad address or reply, otherwise the outcome of decoding settles it. The image is
 * held as an engine reference across the waits, so one destroyed meanwhile is noticed.
 */
#include "ui/widgets/ViewExtensions.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "core/util/TextureExtensions.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Object.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

using engine::Promise;

namespace {

using Bytes = std::vector<std::uint8_t>;

bool IsSuccessStatus(int status) { return (status >= 200 && status <= 299) || status == 304; }

std::string ReplyError(const engine::HttpResponse* response, const std::string& url) {
    const std::string code = response ? std::to_string(response->statusCode) : "NO RESPONSE";
    const std::string text = response ? engine::Clip(response->body) : "NO RESPONSE";
    return "[" + code + "] Error! " + text + "\nInitial URL is " + url;
}

void Show(const engine::Ref<engine::ui::RawImage>& image, std::shared_ptr<engine::Texture2D> texture) {
    if (image) image->SetTexture(std::move(texture));
}

// A GIF through the bitmap decoder, shown at its own size.
Promise<> ShowGif(const Bytes& bytes, engine::Ref<engine::ui::RawImage> image) {
    return TextureExtensions::LoadStbImage(bytes, StbImageTextureFormat::rgb).Then([image](const DecodedImage& decoded) {
        auto texture = engine::Texture2D::Create(decoded.Width, decoded.Height,
                                                 TextureExtensions::FormatOfChannels(decoded.Channels), false);
        // Without decoded data the texture keeps its size but gets no pixels from the decoder.
        if (decoded.Data) texture->LoadRawTextureData(*decoded.Data);
        texture->Apply();
        Show(image, std::move(texture));
    });
}

// A PNG or JPEG decoded by the engine, resized on a worker to the item size.
Promise<> ShowResized(const Bytes& bytes, const std::string& url, engine::Ref<engine::ui::RawImage> image) {
    // Without a mip chain the raw data is the picture alone, so its size gives the channel count.
    auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    // The 2 x 2 size is only a placeholder: a successful load gives the texture the picture's own
    // dimensions, which are read below.
    if (!texture->LoadImage(bytes)) {
        engine::Object::Destroy(texture.get());
        return Promise<>::Rejected(engine::Exception(TextureExtensions::NotAPictureText(url)));
    }
    DecodedImage decoded;
    decoded.Width = texture->width();
    decoded.Height = texture->height();
    decoded.Data = std::make_shared<Bytes>(texture->GetRawTextureData());
    // Widened before multiplying, so large dimensions cannot overflow 32 bits.
    const std::int64_t pixels = std::int64_t{decoded.Width} * decoded.Height;
    // Bytes per pixel, taken from the raw size: 100 x 50 pixels with 20000 bytes give 4, with
    // 15000 bytes 3. A picture without pixels gives 0 instead of a division by zero.
    decoded.Channels = pixels > 0 ? static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                        static_cast<std::int64_t>(decoded.Data->size()) / pixels, 0, 4))
                                  : 0;
    decoded.SourceChannels = 0;
    // Read before the texture is reinitialised, because the resized bytes keep the channel layout
    // of the decoded picture.
    const engine::TextureFormat format = texture->format();
    return TextureExtensions::GetResizedBytes(decoded, {0, 0, decoded.Width, decoded.Height},
                                              {ViewExtensions::IMAGE_WIDTH, ViewExtensions::IMAGE_HEIGHT})
        .Then([texture, format, image](const Bytes& resized) {
            // The texture must take the target size first, since the raw data loaded next has to
            // match its dimensions. The captured pointer keeps the texture alive while the worker
            // runs.
            texture->Reinitialize(ViewExtensions::IMAGE_WIDTH, ViewExtensions::IMAGE_HEIGHT, format, false);
            texture->LoadRawTextureData(resized);
            texture->Apply();
            Show(image, texture);
        });
}

// The parameters are taken by value so that they live in the coroutine frame; references to the
// caller's arguments could dangle after the first suspension.
engine::Routine LoadImageRoutine(std::string url, engine::Ref<engine::ui::RawImage> image, Promise<> promise) {
    if (!ViewExtensions::IsHttpAddress(url)) {
        promise.Reject(engine::Exception("Couldn't create correct uri from \"" + url + "\""));
        co_return;
    }
    std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Create("GET", url);
    // Kept apart from the reply: a request that completes without a response leaves the reply
    // empty, yet must still end the wait.
    auto done = std::make_shared<bool>(false);
    std::optional<engine::HttpResponse> reply;
    request->OnCompleted([done, &reply](engine::HttpRequest&, const engine::HttpResponse* response) {
        if (response) reply = *response;
        *done = true;
    });
    // Sent only after the callback is registered, so that no completion can be missed.
    request->Send();
    while (!*done) co_await engine::NextFrame();
    // Dropping the request here, rather than at the routine's end, also stops a transfer when the
    // routine is stopped early (the frame is destroyed with the request in it).
    request.reset();
    if (!reply || !IsSuccessStatus(reply->statusCode)) {
        promise.Reject(engine::Exception(ReplyError(reply ? &*reply : nullptr, url)));
        co_return;
    }
    const Bytes bytes(reply->body.begin(), reply->body.end());
    // The test looks at the end of the whole address, query included: "a.gif?x=1" goes to the
    // engine's decoder.
    Promise<> shown = url.ends_with(".gif") ? ShowGif(bytes, image) : ShowResized(bytes, url, image);
    // The routine ends here without waiting for the picture; these continuations carry the promise
    // on and settle it later.
    shown.Then([promise]() mutable { promise.Resolve(); },
               [promise](const std::exception_ptr& error) mutable { promise.Reject(error); });
}

}  // namespace

void ViewExtensions::SetText(IView*, const std::string& text, engine::ui::Text* label) {
    if (label) label->SetText(text);
}

void ViewExtensions::SetCount(IView*, std::int64_t count, engine::ui::Text* label) {
    if (label) label->SetText(std::to_string(count));
}

void ViewExtensions::SetAction(IView*, std::function<void()> action, VRButton* button) {
    if (!button) return;
    // Views can be bound again to other items; without the removal, one click would run the
    // earlier actions too.
    button->OnButtonClick.RemoveAllListeners();
    button->OnButtonClick.AddListener([action = std::move(action)] {
        if (action) action();
    });
}

void ViewExtensions::SetDuration(IView*, std::int64_t duration, engine::ui::Text* label) {
    if (label) label->SetText(NumericExtension::ToTimeFormat(duration));
}

void ViewExtensions::SetCondition(IView*, bool isVideo, ConditionalButton* conditionalButton) {
    if (conditionalButton) conditionalButton->SetCondition(isVideo);
}

bool ViewExtensions::IsHttpAddress(const std::string& url) {
    const std::size_t separator = url.find("://");
    if (separator == std::string::npos) return false;
    std::string scheme = url.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const std::size_t hostStart = separator + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if ((hostEnd == std::string::npos ? url.size() : hostEnd) == hostStart) return false;
    // Spaces, control characters and DEL are refused anywhere in the address; bytes from 0x80 up
    // pass, because the comparison is unsigned.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The routine gets a copy of the promise that shares its state with the returned one. A null image
// does not stop the download, only the display.
Promise<> ViewExtensions::LoadImage(engine::Component*, const std::string& url, engine::ui::RawImage* rawImage) {
    if (url.empty()) return Promise<>::Resolved();
    Promise<> promise;
    AsyncManager::EvaluateRoutine(LoadImageRoutine(url, engine::Ref<engine::ui::RawImage>(rawImage), promise));
    return promise;
}

}  // namespace corvalin
