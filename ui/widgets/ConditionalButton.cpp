/*
 * Keeps one flag that selects both the sprite and the click event, and uses the box collider's
 * enabled state as the button's active state.
 */
#include "ui/widgets/ConditionalButton.h"

namespace corvalin {

void ConditionalButton::Init() { _boxCollider = GetComponent<engine::BoxCollider>(); }

void ConditionalButton::SetCondition(bool condition) {
    _condition = condition;
    // The flag above is stored even without an image or sprite pair, so clicks still follow it.
    if (_image && _conditionalSprite) {
        _image->SetSprite(condition ? _conditionalSprite->TrueSprite : _conditionalSprite->FalseSprite);
    }
}

bool ConditionalButton::Active() const { return _boxCollider && _boxCollider->enabled(); }

void ConditionalButton::SetActive(bool active) {
    if (_boxCollider) _boxCollider->SetEnabled(active);
}

void ConditionalButton::OnClick() {
    if (_condition) {
        SetTrueClick.Invoke();
    } else {
        SetFalseClick.Invoke();
    }
}

}  // namespace corvalin
