// A pair of pictures, one per state of a two-state button; an asset of the scene, shared by the
// buttons that show it. Main thread only.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace corvalin {

struct ConditionalSprite {
    std::shared_ptr<engine::Sprite> FalseSprite;
    std::shared_ptr<engine::Sprite> TrueSprite;
};

}  // namespace corvalin
