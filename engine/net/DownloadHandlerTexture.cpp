/*
 * Ties an image download to a texture: the factories attach this handler to a new request,
 * ReceiveBody decodes the finished body, and GetContent reads the result back from the request.
 */
#include "engine/net/DownloadHandlerTexture.h"

#include <span>

#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<WebRequest> DownloadHandlerTexture::GetTexture(std::string url, bool nonReadable) {
    auto request = WebRequest::Get(std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerTexture>(nonReadable));
    return request;
}

std::shared_ptr<WebRequest> DownloadHandlerTexture::GetLocalTexture(const std::string& path, bool nonReadable) {
    auto request = WebRequest::GetLocalFile(path);
    request->SetDownloadHandler(std::make_shared<DownloadHandlerTexture>(nonReadable));
    return request;
}

std::shared_ptr<Texture2D> DownloadHandlerTexture::GetContent(const WebRequest& request) {
    // The request may carry a different handler type or none; the cast then gives null and so does
    // this method.
    auto* handler = dynamic_cast<DownloadHandlerTexture*>(request.downloadHandler());
    return handler ? handler->texture() : nullptr;
}

std::string DownloadHandlerTexture::ReceiveBody(std::string body, bool complete) {
    // The base stores the bytes and marks the handler done even for a failed download, so an error
    // body stays readable through text().
    DownloadHandler::ReceiveBody(std::move(body), complete);
    if (!complete) return {};
    auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    // Views _body because the parameter has already been moved from.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size());
    if (!texture->LoadImage(bytes, _nonReadable)) return "Failed to decode the downloaded image";
    // Reached only after a successful decode, so texture() stays null on failure.
    _texture = std::move(texture);
    return {};
}

}  // namespace engine
