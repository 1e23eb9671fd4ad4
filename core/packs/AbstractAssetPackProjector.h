// Binds one named asset of one loaded pack to a receiver component on the first enable of the
// projector; later enables do nothing, and the projector does not follow later loads. It binds
// nothing when no crates are loaded yet, or the pack, the asset or the receiver is not there.
// A copy (Instantiate) starts unbound, with its receiver remapped into the copied tree.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/packs/AssetPackManager.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"

namespace corvalin {

template <typename TAsset, typename TReciever>
class AbstractAssetPackProjector : public engine::Component {
public:
    AbstractAssetPackProjector() = default;
    AbstractAssetPackProjector(TReciever* reciever, std::string bundleName, std::string assetName)
        : _reciever(reciever), _bundleName(std::move(bundleName)), _assetName(std::move(assetName)) {}
    AbstractAssetPackProjector(const AbstractAssetPackProjector& other)
        : engine::Component(other), _reciever(other._reciever), _bundleName(other._bundleName),
          _assetName(other._assetName) {}

    void SetReciever(TReciever* reciever) { _reciever.Reset(reciever); }
    void SetBundleName(std::string name) { _bundleName = std::move(name); }
    void SetAssetName(std::string name) { _assetName = std::move(name); }
    bool isInit() const { return _isInit; }

    void OnEnable() override {
        if (_isInit) return;
        _isInit = true;
        const AssetPackManager::CrateMap* crates = AssetPackManager::Crates();
        if (!crates) return;
        auto crate = crates->find(_bundleName);
        if (crate == crates->end() || !crate->second) return;
        std::shared_ptr<TAsset> asset = Find(*crate->second);
        if (asset && _reciever) Bind(_reciever.get(), asset);
    }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_reciever); }

protected:
    virtual void Bind(TReciever* reciever, std::shared_ptr<TAsset> asset) = 0;

private:
    // The crate map of the asset kind, then the entry, taken as TAsset.
    std::shared_ptr<TAsset> Find(const AssetPackCrate& crate) const {
        if constexpr (std::is_base_of_v<engine::Texture, TAsset>) {
            return Lookup(crate.Textures);
        } else if constexpr (std::is_same_v<engine::Sprite, TAsset>) {
            return Lookup(crate.Sprites);
        } else if constexpr (std::is_base_of_v<engine::FontAsset, TAsset>) {
            return Lookup(crate.FontAssets);
        } else if constexpr (std::is_same_v<engine::ObjectTemplate, TAsset>) {
            return Lookup(crate.Templates);
        } else {
            return Lookup(crate.Others);
        }
    }
    template <typename Map>
    std::shared_ptr<TAsset> Lookup(const Map& map) const {
        auto found = map.find(_assetName);
        return found == map.end() ? nullptr : std::dynamic_pointer_cast<TAsset>(found->second);
    }

    engine::Ref<TReciever> _reciever;
    std::string _bundleName;
    std::string _assetName;
    bool _isInit = false;
};

}  // namespace corvalin
