// The assets of one loaded pack, sorted by kind and keyed by asset name. Plain data; main thread
// only (the assets are).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/pack/FontAsset.h"
#include "engine/pack/ObjectTemplate.h"
#include "engine/render/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace corvalin {

class AssetPackCrate {
public:
    // Sorts each asset, in list order, into the first map that takes it: a sprite into Sprites, any
    // texture into Textures, a font asset into FontAssets, an object template into Templates,
    // anything else into Others. A later asset of the same map and name replaces the earlier one.
    AssetPackCrate(std::string bundleName, const std::vector<std::shared_ptr<engine::Asset>>& assets);

    std::string BundleName;
    std::map<std::string, std::shared_ptr<engine::Sprite>> Sprites;
    std::map<std::string, std::shared_ptr<engine::Texture>> Textures;
    std::map<std::string, std::shared_ptr<engine::FontAsset>> FontAssets;
    std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> Templates;
    std::map<std::string, std::shared_ptr<engine::Asset>> Others;

    std::size_t assetCount() const {
        return Sprites.size() + Textures.size() + FontAssets.size() + Templates.size() + Others.size();
    }
};

}  // namespace corvalin
