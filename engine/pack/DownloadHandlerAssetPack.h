// The asset-pack web request's download handler: when the download ends successfully it checks the
// body as an asset pack (AssetPackFormat::Verify, against the expected SHA-256 of the whole pack)
// before anything is made from it. A pack that fails a check leaves no pack and ends the request
// with a data-processing error whose text gives the reason, like any download whose body cannot be
// used. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/net/DownloadHandler.h"
#include "engine/pack/AssetPack.h"

namespace engine {

class WebRequest;

class DownloadHandlerAssetPack : public DownloadHandler {
public:
    explicit DownloadHandlerAssetPack(std::string expectedSha256, AssetPackLimits limits = {})
        : _expectedSha256(std::move(expectedSha256)), _limits(limits) {}

    // The checked pack; null before the end, after a failed download or a refused pack.
    const std::shared_ptr<AssetPack>& assetPack() const { return _pack; }

    // A GET of the address whose body becomes an asset pack (the engine's asset-pack download).
    static std::shared_ptr<WebRequest> GetAssetPack(std::string url, std::string expectedSha256);
    // The pack of a request made by GetAssetPack (null when it has none or another handler).
    static std::shared_ptr<AssetPack> GetContent(const WebRequest& request);

    std::string ReceiveBody(std::string body, bool complete) override;

private:
    std::string _expectedSha256;
    AssetPackLimits _limits;
    std::shared_ptr<AssetPack> _pack;
};

}  // namespace engine
