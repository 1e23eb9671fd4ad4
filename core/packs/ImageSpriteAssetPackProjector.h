// Puts a pack's sprite into a canvas image. Main thread only.
#pragma once

#include "core/packs/AbstractAssetPackProjector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace corvalin {

class ImageSpriteAssetPackProjector : public AbstractAssetPackProjector<engine::Sprite, engine::ui::Image> {
public:
    using AbstractAssetPackProjector::AbstractAssetPackProjector;

protected:
    void Bind(engine::ui::Image* reciever, std::shared_ptr<engine::Sprite> asset) override {
        reciever->SetSprite(std::move(asset));
    }
};

}  // namespace corvalin
