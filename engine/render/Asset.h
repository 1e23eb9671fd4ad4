// Base of the engine's assets: textures, materials, meshes, sprites. Main thread only.
//
// Ownership: code, components and other assets hold assets through std::shared_ptr. Every asset made
// through a Create function is also kept by the asset registry, as the engine keeps assets alive until
// they are destroyed or found unused: dropping the last outside reference does not free an asset,
// AssetRegistry::UnloadUnused (behind Resources::UnloadUnusedAssets) does. Destroy frees the asset's
// data at once; holders of a destroyed asset see IsAlive() false.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }
    bool IsAlive() const { return _alive; }

    // Frees the asset's data now and drops it from the registry. Null and repeated calls are ignored.
    static void Destroy(const std::shared_ptr<Asset>& asset);

protected:
    Asset();
    // Frees what the asset holds (pixels, vertices, references to other assets).
    virtual void ReleaseData() {}

    // Registers a freshly made asset with the registry and returns it.
    template <typename T>
    static std::shared_ptr<T> Register(T* made) {
        std::shared_ptr<T> asset(made);
        RegisterAsset(asset);
        return asset;
    }

private:
    static void RegisterAsset(const std::shared_ptr<Asset>& asset);

    std::string _name;
    int _instanceId;
    bool _alive = true;
};

}  // namespace engine
