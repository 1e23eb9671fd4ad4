// Puts a pack's texture into a raw image. Main thread only.
#pragma once

#include "core/packs/AbstractAssetPackProjector.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace corvalin {

class RawImageTextureAssetPackProjector : public AbstractAssetPackProjector<engine::Texture, engine::ui::RawImage> {
public:
    using AbstractAssetPackProjector::AbstractAssetPackProjector;

protected:
    void Bind(engine::ui::RawImage* reciever, std::shared_ptr<engine::Texture> asset) override {
        reciever->SetTexture(std::move(asset));
    }
};

}  // namespace corvalin
