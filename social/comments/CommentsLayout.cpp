/*
 * Builds the basic interface pieces from a name, parent, size and position. Label and Button both
 * start from Rect, so placement works the same for all three, and each returns the component its
 * caller goes on to configure.
 */
#include "social/comments/CommentsLayout.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/scenes/BottomButtonsBuilder.h"

namespace corvalin {

engine::GameObject* CommentsLayout::Rect(const char* name, engine::Transform* parent, engine::Vector2 size,
                                         engine::Vector2 position) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, parent);
    // Valid only because the object was created with RectTransform as its transform type.
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::ui::Text* CommentsLayout::Label(const char* name, engine::Transform* parent, engine::Vector2 size,
                                        engine::Vector2 position, float fontSize, const char* text) {
    auto* label = Rect(name, parent, size, position)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
}

VRButton* CommentsLayout::Button(const char* name, engine::Transform* parent, engine::Vector2 size,
                                 engine::Vector2 position, bool picture) {
    engine::GameObject* object = Rect(name, parent, size, position);
    // Width and height follow the rectangle, so the clickable area matches the visible one; the
    // depth is a fixed 0.05.
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    // Without a picture the button has a collider but draws nothing itself.
    if (picture) object->AddComponent<engine::ui::Image>()->SetSprite(PlaceholderSprite(name, size.x));
    return object->AddComponent<VRButton>();
}

}  // namespace corvalin
