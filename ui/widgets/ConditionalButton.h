// A two-state button: the condition picks its picture and which of its two click events a click
// invokes; the click itself leaves the condition alone (a toggle's handlers set the opposite
// value). Switching it inactive disables its box collider, so the ray passes through it: it is then
// neither focused nor clicked. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentEvent.h"
#include "ui/widgets/ConditionalSprite.h"
#include "ui/widgets/UIElement.h"

namespace corvalin {

class ConditionalButton : public UIElement {
public:
    ConditionalButton() = default;
    ConditionalButton(engine::ui::Image* image, std::shared_ptr<ConditionalSprite> conditionalSprite)
        : _image(image), _conditionalSprite(std::move(conditionalSprite)) {}
    ConditionalButton(const ConditionalButton& other) = default;

    bool Condition() const { return _condition; }
    // Stores the condition and shows its picture.
    void SetCondition(bool condition);
    // Whether the box collider on the button's object is enabled (false without a collider).
    bool Active() const;
    void SetActive(bool active);

    engine::ui::ButtonClickedEvent SetTrueClick;
    engine::ui::ButtonClickedEvent SetFalseClick;

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_image);
        map.Remap(_boxCollider);
    }

protected:
    // Takes the box collider of its own object.
    void Init() override;
    void OnClick() override;

private:
    engine::Ref<engine::ui::Image> _image;
    std::shared_ptr<ConditionalSprite> _conditionalSprite;
    bool _condition = false;
    engine::Ref<engine::BoxCollider> _boxCollider;
};

}  // namespace corvalin
