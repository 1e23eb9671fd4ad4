// The text field's scene view: shows the text in a label, places the caret marker and lets the user
// move the caret by pointing at the text. The caret counts characters (Unicode scalars) and is
// always within 0 … text length. OnTextChanged fires after every text write, once the label has
// laid the new text out, so handlers read current character positions. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "ui/input/InputTargets.h"
#include "ui/text/ITextFieldView.h"
#include "ui/text/TextField.h"

namespace corvalin {

class TextFieldComponent : public engine::Component, public IFocusPointTarget, public ITextFieldView {
public:
    TextFieldComponent() = default;
    // `transform` is the space a pointed hit is measured in (the label's own, as a rule).
    TextFieldComponent(engine::BoxCollider* collider, engine::ui::Text* text, engine::Transform* transform,
                       engine::Transform* caret)
        : _collider(collider), _text(text), _transform(transform), _caret(caret) {}
    // A copy gets its own model and no text-changed handlers.
    TextFieldComponent(const TextFieldComponent& other)
        : engine::Component(other), _collider(other._collider),
          _text(other._text), _transform(other._transform), _caret(other._caret) {}

    // Made on first use; lives as long as the component.
    TextField& Presenter();
    const std::shared_ptr<TextField>& SharedPresenter();

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int CaretPosition() const override { return _caretPosition; }
    void SetCaretPosition(int position) override;

    // Right end of the shown text, in the label's local space.
    engine::Vector3 TextRightBound() const;
    engine::ui::Text* TextTarget() const { return _text.get(); }
    engine::Event<>& OnTextChanged() { return _onTextChanged; }

    // Keeps the first `pos` characters, appends `word` and puts the caret at the end.
    void ReplaceAfterPosWithAWord(int pos, const std::string& word);
    void Clear() { Presenter().Clear(); }

    void FocusIn() override {}
    void Focus(const engine::RaycastHit& hit) override;
    void FocusOut() override {}

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_collider);
        map.Remap(_text);
        map.Remap(_transform);
        map.Remap(_caret);
    }

private:
    int Length() const;
    void PlaceCaret();

    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _caret;
    int _caretPosition = 0;
    std::shared_ptr<TextField> _presenter;
    engine::Event<> _onTextChanged;
};

}  // namespace corvalin
