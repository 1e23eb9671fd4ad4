// A downloaded asset pack that passed AssetPackFormat::Verify, from which its assets are made.
// LoadAllAssetsAsync makes them all: the pictures are decoded on the thread pool, then, in a frame
// after that, every asset is made on the main thread in manifest order (a texture and a sprite of
// one file share one texture) and the operation completes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/AsyncOperation.h"
#include "engine/pack/AssetPackFormat.h"
#include "engine/render/Asset.h"

namespace engine {

class AssetPackLoadOperation : public AsyncOperation {
public:
    // Every asset of the pack, in manifest order; empty until done and when loading failed.
    const std::vector<std::shared_ptr<Asset>>& allAssets() const { return _assets; }
    // Why loading failed (a picture or font that does not decode); empty on success.
    const std::string& error() const { return _error; }

private:
    friend class AssetPack;
    std::vector<std::shared_ptr<Asset>> _assets;
    std::string _error;
};

class AssetPack : public std::enable_shared_from_this<AssetPack> {
public:
    explicit AssetPack(VerifiedAssetPack verified) : _pack(std::move(verified)) {}

    const std::string& name() const { return _pack.name; }
    std::size_t assetCount() const { return _pack.entries.size(); }
    const VerifiedAssetPack& contents() const { return _pack; }

    // Each call makes a new set of assets. The operation completes on a later frame; if the engine
    // is reset first, it never does.
    std::shared_ptr<AssetPackLoadOperation> LoadAllAssetsAsync();

private:
    VerifiedAssetPack _pack;
};

}  // namespace engine
