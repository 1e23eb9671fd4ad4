// Keeps every live asset, so that an asset nothing else references stays until it is unloaded, as in
// the engine. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/kernel/AsyncOperation.h"

namespace engine {

class Asset;

class AssetRegistry {
public:
    static void Add(std::shared_ptr<Asset> asset);
    static void Remove(const Asset* asset);

    // Releases every asset that only the registry holds, repeating until none is left, so that a
    // texture held only by an unused material goes with it. Returns the number released.
    static std::size_t UnloadUnused();

    // Unloads at the start of the next frame, after this frame's deferred destroys have let go of
    // what they held; the operation completes then. Behind Resources::UnloadUnusedAssets.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAsync();

    // Number of assets kept (live ones, referenced or not).
    static std::size_t count();

    // Lets go of every asset; those held elsewhere stay alive but are no longer kept. Runs on
    // Runtime::Reset.
    static void Clear();

private:
    static void InstallHooks();
};

}  // namespace engine
