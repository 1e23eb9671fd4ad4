// Base of the engine's assets: textures, materials, meshes, sprites. Main thread only.
//
// Ownership: code, components and other assets hold assets through std::shared_ptr. Every asset made
// through a Create function is also kept by the asset registry, as the engine keeps assets alive until
// they are destroyed or found unused: dropping the last outside reference does not free an asset;
// Resources::UnloadUnusedAssets does. Object::Destroy (at frame end) or Object::DestroyImmediate frees
// the asset's data; holders of a destroyed asset see IsAlive() false.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"

namespace engine {

class Asset : public Object, public std::enable_shared_from_this<Asset> {
public:
    ~Asset() override = default;
    Asset(const Asset&) = delete;

protected:
    Asset() = default;
    // Frees what the asset holds (pixels, vertices, references to other assets). Runs once, when the
    // asset is destroyed (not when it is unloaded: then its destructor frees it).
    virtual void ReleaseData() {}
    void DestroyNow() override;

    // Registers a freshly made asset with the registry and returns it.
    template <typename T>
    static std::shared_ptr<T> Register(T* made) {
        std::shared_ptr<T> asset(made);
        RegisterAsset(asset);
        return asset;
    }

private:
    static void RegisterAsset(const std::shared_ptr<Asset>& asset);
};

}  // namespace engine
