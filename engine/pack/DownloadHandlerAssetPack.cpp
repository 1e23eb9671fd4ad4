/*
 * Starts asset-pack downloads and turns the finished body into a pack. The checking is left to
 * AssetPackFormat::Verify, and its failures come back as text instead of an exception.
 */
#include "engine/pack/DownloadHandlerAssetPack.h"

#include "engine/kernel/Exceptions.h"
#include "engine/net/WebRequest.h"

namespace engine {

std::shared_ptr<WebRequest> DownloadHandlerAssetPack::GetAssetPack(std::string url, std::string expectedSha256) {
    auto request = WebRequest::Get(std::move(url));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerAssetPack>(std::move(expectedSha256)));
    return request;
}

// The cast gives null for a handler of another type, so such a request yields no pack.
std::shared_ptr<AssetPack> DownloadHandlerAssetPack::GetContent(const WebRequest& request) {
    auto* handler = dynamic_cast<DownloadHandlerAssetPack*>(request.downloadHandler());
    return handler ? handler->assetPack() : nullptr;
}

std::string DownloadHandlerAssetPack::ReceiveBody(std::string body, bool complete) {
    _done = true;
    if (!complete) {
        _body = std::move(body);  // an error page stays readable as text
        return {};
    }
    try {
        // _pack is assigned only after Verify returns, so a refused body leaves it unset.
        _pack = std::make_shared<AssetPack>(AssetPackFormat::Verify(std::move(body), _expectedSha256, _limits));
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

}  // namespace engine
