#include "engine/render/Asset.h"

#include "engine/kernel/MainThread.h"
#include "engine/render/AssetRegistry.h"

namespace engine {

namespace {
// Asset ids count down from -1 so they never meet the scene objects' positive ids.
int g_nextAssetId = 0;
}  // namespace

Asset::Asset() : _instanceId(--g_nextAssetId) {}

void Asset::RegisterAsset(const std::shared_ptr<Asset>& asset) { AssetRegistry::Add(asset); }

void Asset::Destroy(const std::shared_ptr<Asset>& asset) {
    if (!asset || !asset->_alive) return;
    ENGINE_ASSERT_MAIN_THREAD();
    asset->_alive = false;
    asset->ReleaseData();
    AssetRegistry::Remove(asset.get());
}

}  // namespace engine
