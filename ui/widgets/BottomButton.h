// The look of one kind of bottom button: its two pictures and its caption, a localisation key or,
// without one, a fixed text. An asset of the main scene, shared by every button that shows it.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "ui/widgets/BottomButtonType.h"

namespace corvalin {

struct BottomButton {
    std::shared_ptr<engine::Sprite> NormalSprite;
    std::shared_ptr<engine::Sprite> HoverSprite;
    std::string TextKey;
    BottomButtonType Type = BottomButtonType::Back;
    std::string Text;

    // Text when TextKey is empty, else the localised text of TextKey in the current language.
    std::string DisplayedText() const;
};

}  // namespace corvalin
