// The pieces the comment screens' scene data is made of: a rectangle placed by its anchored
// position, a text label in one, and a gaze-clickable button in one. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class CommentsLayout {
public:
    static engine::GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 size,
                                    engine::Vector2 position);
    static engine::ui::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 size,
                                   engine::Vector2 position, float fontSize, const char* text = "");
    // With a collider of the button's size; with `picture`, a placeholder picture of its name.
    static VRButton* Button(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                            bool picture = false);
};

}  // namespace corvalin
