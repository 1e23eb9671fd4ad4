#include "ui/text/TextFieldComponent.h"

#include <algorithm>

#include "core/util/ColliderExtensions.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

TextField& TextFieldComponent::Presenter() { return *SharedPresenter(); }

const std::shared_ptr<TextField>& TextFieldComponent::SharedPresenter() {
    if (!_presenter) _presenter = std::make_shared<TextField>(this);
    return _presenter;
}

std::string TextFieldComponent::Text() const { return _text ? _text->text() : std::string(); }

int TextFieldComponent::Length() const { return static_cast<int>(engine::text::Utf8Length(Text())); }

void TextFieldComponent::SetText(const std::string& text) {
    if (_text) {
        _text->SetText(text);
        _text->ForceLayoutUpdate();
    }
    _onTextChanged.Invoke();
}

void TextFieldComponent::SetCaretPosition(int position) {
    _caretPosition = std::clamp(position, 0, Length());
    PlaceCaret();
}

// At the end the marker goes to the text's right bound; inside the text, to the middle of the left
// edge of the character the caret stands before.
void TextFieldComponent::PlaceCaret() {
    if (!_caret || !_text) return;
    engine::Vector3 local;
    if (_caretPosition >= _text->characterCount()) {
        local = TextRightBound();
    } else {
        const engine::ui::CharacterCorners corners = _text->GetCharacterCorners(_caretPosition);
        local = (corners.topLeft + corners.bottomLeft) * 0.5f;
    }
    _caret->SetPosition(_text->transform()->TransformPoint(local));
}

engine::Vector3 TextFieldComponent::TextRightBound() const {
    if (!_text) return engine::Vector3();
    const engine::ui::TextBounds bounds = _text->textBounds();
    return engine::Vector3(bounds.center.x + bounds.size.x * 0.5f, bounds.center.y,
                           bounds.center.z + bounds.size.z * 0.5f);
}

void TextFieldComponent::ReplaceAfterPosWithAWord(int pos, const std::string& word) {
    SetText(engine::text::Utf8Prefix(Text(), static_cast<std::size_t>(std::max(0, pos))) + word);
    SetCaretPosition(Length());
}

// Pointing at a character puts the caret before it; right of the text, at the end; in a gap or
// left of the text the caret stays.
void TextFieldComponent::Focus(const engine::RaycastHit& hit) {
    if (!_text || !_transform) return;
    const float x = _transform->InverseTransformPoint(hit.point).x;
    const int count = _text->characterCount();
    for (int i = 0; i < count; ++i) {
        const engine::ui::CharacterCorners corners = _text->GetCharacterCorners(i);
        if (corners.bottomLeft.x <= x && x <= corners.bottomRight.x) {
            SetCaretPosition(i);
            return;
        }
    }
    if (x > TextRightBound().x) SetCaretPosition(Length());
}

void TextFieldComponent::Awake() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (_collider && rect != nullptr) ColliderExtensions::SetSameSize(*_collider, *rect);
}

void TextFieldComponent::OnEnable() { SetCaretPosition(Length()); }

}  // namespace corvalin
