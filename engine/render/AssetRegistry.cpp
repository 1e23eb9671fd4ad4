/*
 * Holds a shared reference to each registered asset, so it lives until it is removed, found unused
 * or cleared with the rest. Unused means the registry's own reference is the only one left.
 * UnloadUnusedAsync just queues an operation; the Input-phase hook, installed by the first Add or
 * queued unload, does the sweep and completes it.
 */
#include "engine/render/AssetRegistry.h"

#include <algorithm>

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/render/Asset.h"

namespace engine {

namespace {

struct AssetRegistryState {
    std::vector<std::shared_ptr<Asset>> assets;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads;
    bool hooksInstalled = false;
};

AssetRegistryState& assetRegistryState() {
    static AssetRegistryState state;
    return state;
}

}  // namespace

void AssetRegistry::InstallHooks() {
    if (assetRegistryState().hooksInstalled) return;
    assetRegistryState().hooksInstalled = true;
    Runtime::resetting().Add([] { Clear(); });
    Runtime::AddFrameHook(
        FramePhase::Input,
        [] {
            if (assetRegistryState().pendingUnloads.empty()) return;
            std::vector<std::shared_ptr<AsyncOperation>> done;
            // Taking the queue first lets one sweep serve all waiting operations, while a request
            // made during the sweep or a completion waits in the emptied queue for the next run.
            done.swap(assetRegistryState().pendingUnloads);
            UnloadUnused();
            for (const auto& operation : done) operation->Complete();
        },
        true);
}

void AssetRegistry::Add(std::shared_ptr<Asset> asset) {
    ENGINE_ASSERT_MAIN_THREAD();
    InstallHooks();
    assetRegistryState().assets.push_back(std::move(asset));
}

void AssetRegistry::Remove(const Asset* asset) {
    auto& assets = assetRegistryState().assets;
    auto it = std::find_if(assets.begin(), assets.end(), [&](const auto& a) { return a.get() == asset; });
    if (it == assets.end()) return;
    // Erase before the reference goes: the asset's destructor may call back into the registry.
    std::shared_ptr<Asset> last = std::move(*it);
    assets.erase(it);
}

std::size_t AssetRegistry::UnloadUnused() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto& assets = assetRegistryState().assets;
    std::size_t released = 0;
    // Repeats until a pass finds nothing. If a sprite holds the last outside reference to a
    // texture, the first pass frees the sprite, the second the texture, the third ends the loop,
    // and 2 is returned.
    for (bool again = true; again;) {
        // Move the unused ones out first: freeing one can drop references held by another.
        std::vector<std::shared_ptr<Asset>> unused;
        auto firstUnused = std::stable_partition(assets.begin(), assets.end(),
                                                 [](const auto& a) { return a.use_count() > 1; });
        std::move(firstUnused, assets.end(), std::back_inserter(unused));
        assets.erase(firstUnused, assets.end());
        again = !unused.empty();
        released += unused.size();
    }
    return released;
}

std::shared_ptr<AsyncOperation> AssetRegistry::UnloadUnusedAsync() {
    ENGINE_ASSERT_MAIN_THREAD();
    InstallHooks();
    auto operation = std::make_shared<AsyncOperation>();
    assetRegistryState().pendingUnloads.push_back(operation);
    return operation;
}

std::size_t AssetRegistry::count() { return assetRegistryState().assets.size(); }

void AssetRegistry::Clear() {
    std::vector<std::shared_ptr<Asset>> all;
    // Swapping first means a destructor that calls back into the registry meets an empty list, not
    // one being torn down.
    all.swap(assetRegistryState().assets);
    assetRegistryState().pendingUnloads.clear();
    all.clear();
}

}  // namespace engine
