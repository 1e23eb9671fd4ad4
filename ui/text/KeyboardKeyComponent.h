// One key of the in-VR keyboard: shows its text, tints its image while looked at, and passes its
// clicks (also by dwelling) to its key model. Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/input/InputTargets.h"
#include "ui/text/IKeyboardKeyView.h"
#include "ui/text/KeyboardKey.h"

namespace corvalin {

class KeyboardComponent;

class KeyboardKeyComponent : public engine::Component,
                             public IFocusTarget,
                             public ISimpleClickTarget,
                             public IKeyboardKeyView {
public:
    KeyboardKeyComponent() = default;
    KeyboardKeyComponent(engine::ui::Image* image, engine::ui::Text* letter, KeyboardComponent* keyboard)
        : _image(image), _letter(letter), _keyboardComponent(keyboard) {}
    // A copy has no model until a keyboard takes it.
    KeyboardKeyComponent(const KeyboardKeyComponent& other)
        : engine::Component(other), _image(other._image), _letter(other._letter),
          _keyboardComponent(other._keyboardComponent) {}

    void FocusIn() override;
    void FocusOut() override;
    void Click() override;
    bool AutoClickable() override { return true; }
    std::string Text() const override { return _letter ? _letter->text() : std::string(); }
    void SetText(const std::string& text) override;
    void SetModel(KeyboardKey* model) override { _model = model; }
    // The source of the focus colours; scene builders set it once the keyboard exists.
    void SetKeyboard(KeyboardComponent* keyboard) { _keyboardComponent = keyboard; }

    void OnEnable() override { FocusOut(); }
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_image);
        map.Remap(_letter);
        map.Remap(_keyboardComponent);
    }

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _letter;
    engine::Ref<KeyboardComponent> _keyboardComponent;
    KeyboardKey* _model = nullptr;  // owned by the keyboard model
};

}  // namespace corvalin
