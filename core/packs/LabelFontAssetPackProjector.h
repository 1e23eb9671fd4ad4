// Gives a text label a pack's font asset. Main thread only.
#pragma once

#include "core/packs/AbstractAssetPackProjector.h"
#include "engine/pack/FontAsset.h"
#include "engine/ui/Text.h"

namespace corvalin {

class LabelFontAssetPackProjector : public AbstractAssetPackProjector<engine::FontAsset, engine::ui::Text> {
public:
    using AbstractAssetPackProjector::AbstractAssetPackProjector;

protected:
    void Bind(engine::ui::Text* reciever, std::shared_ptr<engine::FontAsset> asset) override {
        reciever->SetFont(asset->font());
    }
};

}  // namespace corvalin
