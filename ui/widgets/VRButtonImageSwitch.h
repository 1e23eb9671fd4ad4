// A button that swaps its picture while the gaze rests on it. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VRButtonImageSwitch : public VRButton {
public:
    // Scene fields: the image widget and its two pictures.
    void SetImages(engine::ui::Image* image, std::shared_ptr<engine::Sprite> out,
                   std::shared_ptr<engine::Sprite> over) {
        srcImage = image;
        outImage = std::move(out);
        overImage = std::move(over);
    }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(srcImage); }

protected:
    void InteractiveItem_OnOver() override {
        if (srcImage) srcImage->SetSprite(overImage);
    }
    void InteractiveItem_OnOut() override {
        if (srcImage) srcImage->SetSprite(outImage);
    }

private:
    engine::Ref<engine::ui::Image> srcImage;
    std::shared_ptr<engine::Sprite> outImage;
    std::shared_ptr<engine::Sprite> overImage;
};

}  // namespace corvalin
