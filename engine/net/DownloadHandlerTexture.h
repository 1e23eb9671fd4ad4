// A download handler that decodes the body (PNG or JPEG) into a new texture when the download
// ends successfully, on the main thread. A body that does not decode leaves no texture and makes
// the request end with a data-processing error. The texture belongs to whoever takes it.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/net/DownloadHandler.h"

namespace engine {

class Texture2D;
class WebRequest;

class DownloadHandlerTexture : public DownloadHandler {
public:
    // With `nonReadable`, the texture keeps no pixel copy that code could read.
    explicit DownloadHandlerTexture(bool nonReadable = false) : _nonReadable(nonReadable) {}

    // The decoded texture; null before the end, after a failed download, or when decoding failed.
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }

    // A GET of the address whose body becomes a texture (the engine's texture download).
    static std::shared_ptr<WebRequest> GetTexture(std::string url, bool nonReadable = false);
    // The same from the local file at the absolute `path` (WebRequest::GetLocalFile).
    static std::shared_ptr<WebRequest> GetLocalTexture(const std::string& path, bool nonReadable = false);
    // The texture of a request made by GetTexture (null when it has none or another handler).
    static std::shared_ptr<Texture2D> GetContent(const WebRequest& request);

    std::string ReceiveBody(std::string body, bool complete) override;

private:
    bool _nonReadable;
    std::shared_ptr<Texture2D> _texture;
};

}  // namespace engine
