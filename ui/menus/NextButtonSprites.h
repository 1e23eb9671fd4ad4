// The two looks of the tutorial's Next button: Next before the last page, Complete on it. Scene data.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace corvalin {

struct NextButtonSprites {
    std::shared_ptr<engine::Sprite> NextSprite;
    std::shared_ptr<engine::Sprite> CompleteSprite;
};

}  // namespace corvalin
