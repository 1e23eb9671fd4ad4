#include "engine/render/Asset.h"

#include "engine/kernel/MainThread.h"
#include "engine/render/AssetRegistry.h"

namespace engine {

void Asset::RegisterAsset(const std::shared_ptr<Asset>& asset) { AssetRegistry::Add(asset); }

void Asset::DestroyNow() {
    ENGINE_ASSERT_MAIN_THREAD();
    // The registry may hold the last reference: keep this alive to the end of the call.
    std::shared_ptr<Asset> self = weak_from_this().lock();
    MarkDead();
    ReleaseData();
    AssetRegistry::Remove(this);
}

}  // namespace engine
