// The two looks of a focusable button, set in the scene. Plain data.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace corvalin {

struct FocusableButtonSprites {
    std::shared_ptr<engine::Sprite> Hover;
    std::shared_ptr<engine::Sprite> Normal;
};

}  // namespace corvalin
