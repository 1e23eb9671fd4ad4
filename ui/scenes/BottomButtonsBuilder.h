// Scene builder of the main scene's bottom-button assets and template: one asset per button type
// (two pictures and a localised caption each) and the button every bottom panel copies (a square
// with a box collider, a picture and a caption). The template waits under an inactive holder, so it
// is neither seen nor hit; its copies are active. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Transform.h"
#include "engine/render/Sprite.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

inline constexpr const char* BOTTOM_BUTTONS = "BottomButtons";
// Side of the square button, in world units at unit scale.
inline constexpr float BOTTOM_BUTTON_SIZE = 0.8f;

// A blank picture standing in for an authored one: a square texture and sprite both named `name`,
// `worldSize` units across at unit scale.
std::shared_ptr<engine::Sprite> PlaceholderSprite(const std::string& name, float worldSize);

// Makes the object BOTTOM_BUTTONS under `parent` (or at the scene's root) and returns its component.
BottomButtons* BuildBottomButtons(engine::Transform* parent = nullptr);

}  // namespace corvalin
