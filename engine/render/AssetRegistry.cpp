#include "engine/render/AssetRegistry.h"

#include <algorithm>

#include "engine/kernel/MainThread.h"
#include "engine/render/Asset.h"

namespace engine {

std::vector<std::shared_ptr<Asset>>& AssetRegistry::Assets() {
    static std::vector<std::shared_ptr<Asset>> assets;
    return assets;
}

void AssetRegistry::Add(std::shared_ptr<Asset> asset) {
    ENGINE_ASSERT_MAIN_THREAD();
    Assets().push_back(std::move(asset));
}

void AssetRegistry::Remove(const Asset* asset) {
    auto& assets = Assets();
    auto it = std::find_if(assets.begin(), assets.end(), [&](const auto& a) { return a.get() == asset; });
    if (it != assets.end()) assets.erase(it);
}

std::size_t AssetRegistry::UnloadUnused() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto& assets = Assets();
    std::size_t released = 0;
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

std::size_t AssetRegistry::count() { return Assets().size(); }

void AssetRegistry::Clear() {
    std::vector<std::shared_ptr<Asset>> all;
    all.swap(Assets());
    all.clear();
}

}  // namespace engine
