// Keeps every live asset, so that an asset nothing else references stays until it is unloaded, as in
// the engine. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Asset;

class AssetRegistry {
public:
    static void Add(std::shared_ptr<Asset> asset);
    static void Remove(const Asset* asset);

    // Releases every asset that only the registry holds, repeating until none is left, so that a
    // texture held only by an unused material goes with it. Returns the number released.
    static std::size_t UnloadUnused();

    // Number of assets kept (live ones, referenced or not).
    static std::size_t count();

    // Releases every asset the registry holds; those held elsewhere stay alive but unregistered.
    // For tests and engine reset.
    static void Clear();

private:
    static std::vector<std::shared_ptr<Asset>>& Assets();
};

}  // namespace engine
