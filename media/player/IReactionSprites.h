// The pictures of the reaction names, for the up-vote button after a reaction was chosen. Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace corvalin {

class IReactionSprites {
public:
    virtual ~IReactionSprites() = default;
    // The picture of `name`; an unknown name gives the empty picture (null).
    virtual std::shared_ptr<engine::Sprite> GetReactionSprite(const std::string& name) const = 0;
};

}  // namespace corvalin
