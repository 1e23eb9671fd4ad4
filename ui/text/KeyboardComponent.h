// The keyboard's scene part: owns the keyboard model, made once when the component is first
// created, over the text field's model and the key views in key order (at least 35). The key
// components and the field must outlive it. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "ui/text/Keyboard.h"
#include "ui/text/TextFieldComponent.h"

namespace corvalin {

class KeyboardKeyComponent;

class KeyboardComponent : public engine::Component {
public:
    KeyboardComponent() = default;
    KeyboardComponent(TextFieldComponent* textField, std::vector<KeyboardKeyComponent*> keys,
                      engine::Color activeKeysColor, engine::Color inactiveKeysColor);
    // A copy makes its own keyboard model over the copied keys.
    KeyboardComponent(const KeyboardComponent& other);

    engine::Color ActiveKeysColor;
    engine::Color InactiveKeysColor;

    Keyboard* Presenter() const { return _presenter.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<TextFieldComponent> _textFieldComponent;
    std::vector<engine::Ref<KeyboardKeyComponent>> _keys;
    std::unique_ptr<Keyboard> _presenter;
};

}  // namespace corvalin
