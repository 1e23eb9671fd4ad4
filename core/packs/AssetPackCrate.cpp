/*
 * Sorts the assets of a pack into typed maps by testing each one's dynamic type in turn. The maps
 * share ownership of the assets with the list they came from.
 */
#include "core/packs/AssetPackCrate.h"

namespace corvalin {

AssetPackCrate::AssetPackCrate(std::string bundleName, const std::vector<std::shared_ptr<engine::Asset>>& assets)
    : BundleName(std::move(bundleName)) {
    for (const auto& asset : assets) {
        // A null entry has no name to serve as a key, so it is dropped and assetCount leaves it
        // out.
        if (!asset) continue;
        const std::string& key = asset->name();
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset)) {
            Sprites[key] = sprite;
        } else if (auto texture = std::dynamic_pointer_cast<engine::Texture>(asset)) {
            Textures[key] = texture;
        } else if (auto font = std::dynamic_pointer_cast<engine::FontAsset>(asset)) {
            FontAssets[key] = font;
        } else if (auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset)) {
            Templates[key] = objectTemplate;
        } else {
            Others[key] = asset;
        }
    }
}

}  // namespace corvalin
