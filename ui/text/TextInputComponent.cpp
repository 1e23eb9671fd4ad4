/*
 * Runs the panel from activation to hiding. Show() activates the object, and OnEnable() then
 * records the default placement, registers for the close event, picks keyboard or microphone and
 * connects the buttons. Submit() and Cancel() invoke their handler lists, in which the entry added
 * by OnEnable() switches the object off, and finish with SetDefault(), which undoes what Show()
 * did to the canvas. OnDisable() disconnects what OnEnable() connected. A scene part may be null;
 * its step is then skipped.
 */
#include "ui/text/TextInputComponent.h"

#include "core/events/EventPipe.h"
#include "engine/ui/LayoutRebuilder.h"

namespace corvalin {

TextInputComponent::TextInputComponent(const Parts& parts)
    : _microphoneComponent(parts.microphone), _keyboardComponent(parts.keyboard), _textFieldComponent(parts.textField),
      _reactionFieldComponent(parts.reactionField), _switchButton(parts.switchButton),
      _submitButton(parts.submitButton), _clearButton(parts.clearButton), _cancelButton(parts.cancelButton),
      _layoutTransform(parts.layoutTransform), _canvas(parts.canvas), _background(parts.background),
      _blockCollider(parts.blockCollider) {}

// The copy starts out with the source's part references, and RemapReferences() later points them
// at the cloned parts. Members not listed take their in-class defaults, so _registered is false
// and the copy registers itself in its own OnEnable().
TextInputComponent::TextInputComponent(const TextInputComponent& other)
    : InjectedBehaviour(other), _microphoneComponent(other._microphoneComponent),
      _keyboardComponent(other._keyboardComponent), _textFieldComponent(other._textFieldComponent),
      _reactionFieldComponent(other._reactionFieldComponent), _switchButton(other._switchButton),
      _submitButton(other._submitButton), _clearButton(other._clearButton), _cancelButton(other._cancelButton),
      _layoutTransform(other._layoutTransform), _canvas(other._canvas), _background(other._background),
      _blockCollider(other._blockCollider) {}

TextInputComponent::~TextInputComponent() {
    // Covers destruction while still registered, which would leave the pipe holding a dangling
    // pointer.
    if (_registered) EventPipe::Unregister<CloseTextInputEvent>(this);
}

TextInput& TextInputComponent::Presenter() {
    if (!_presenter) _presenter = std::make_unique<TextInput>(this);
    return *_presenter;
}

void TextInputComponent::SetText(const std::string& initialText) {
    if (_textFieldComponent) _textFieldComponent->SetText(initialText);
}

void TextInputComponent::RecordDefaults() {
    // The first values are kept. A panel switched off by other means than Submit or Cancel is
    // still at its caller's placement when enabled again, and recording that would lose the
    // original one.
    if (_defaultsRecorded) return;
    _defaultsRecorded = true;
    if (_canvas) {
        _textInputDefaultSettings.overrideSorting = _canvas->overrideSorting();
        _textInputDefaultSettings.sortingOrder = _canvas->sortingOrder();
        _textInputDefaultSettings.canvasPosition = _canvas->transform()->position();
        _textInputDefaultSettings.parent = _canvas->transform()->parent();
    }
    if (_background) _textInputDefaultSettings.backgroundColor = _background->color();
}

void TextInputComponent::Show(bool withReaction, engine::Transform* parent) {
    // Activation comes before the canvas is touched, so that the first OnEnable() records the
    // untouched placement and color as the defaults.
    gameObject()->SetActive(true);
    // Without a parent the panel opens where it stands, and the collider and the background stay
    // as they are.
    if (parent != nullptr && _canvas) {
        engine::Transform* canvas = _canvas->transform();
        const engine::Vector3 position = canvas->position();
        // Only z is replaced: a canvas at (2, 1, 5) moves to (2, 1, 11.7).
        canvas->SetPosition(engine::Vector3(position.x, position.y, PLACED_Z));
        if (_background) {
            engine::Color color = _background->color();
            color.a = 1;
            _background->SetColor(color);
        }
        canvas->SetParent(parent, true);
        if (_blockCollider) _blockCollider->SetEnabled(true);
    }
    if (_reactionFieldComponent) _reactionFieldComponent->gameObject()->SetActive(withReaction);
    // Showing or hiding the reaction row changes the content of the layout, so the rebuild is
    // requested after the row is switched.
    if (_layoutTransform) engine::ui::LayoutRebuilder::MarkLayoutForRebuild(_layoutTransform.get());
}

std::string TextInputComponent::Reaction() const {
    return _reactionFieldComponent ? _reactionFieldComponent->Reaction() : std::string();
}

// Also false while no configuration is available, which makes OnEnable() fall back to the
// keyboard.
bool TextInputComponent::MicrophoneAvailable() const { return _configuration && _configuration->MicrophoneAvailable(); }

// The switch's condition is true while the microphone shows, so that its click picks the keyboard.
void TextInputComponent::SetKeyboardUsing(bool value) {
    if (_microphoneComponent) _microphoneComponent->gameObject()->SetActive(!value);
    if (_keyboardComponent) _keyboardComponent->gameObject()->SetActive(value);
    if (_switchButton) _switchButton->SetCondition(!value);
}

void TextInputComponent::Submit() {
    // The text is read before the first handler runs, so handlers that hide or change the panel do
    // not alter what is submitted. Without a text field the handlers get an empty string.
    _onSubmit.Invoke(_textFieldComponent ? _textFieldComponent->Text() : std::string());
    SetDefault();
}

void TextInputComponent::Cancel() {
    _onCancel.Invoke();
    SetDefault();
}

void TextInputComponent::Clear() {
    if (_textFieldComponent) _textFieldComponent->Clear();
}

void TextInputComponent::SetDefault() {
    // Before the first OnEnable() the settings hold just their initial values, and applying them
    // would detach the canvas from its parent.
    if (!_defaultsRecorded) return;
    if (_background) _background->SetColor(_textInputDefaultSettings.backgroundColor);
    if (_canvas) {
        // The parent is restored first and the recorded position written last, so the reparenting
        // cannot shift the final place.
        _canvas->transform()->SetParent(_textInputDefaultSettings.parent.get(), true);
        _canvas->transform()->SetPosition(_textInputDefaultSettings.canvasPosition);
    }
    if (_blockCollider) _blockCollider->SetEnabled(false);
}

// Back cancels the open request, so its caller gets its hidden object back and a settled promise.
void TextInputComponent::OnEvent(CloseTextInputEvent) {
    // The test keeps Back from running the cancel handlers of a panel that is already switched
    // off.
    if (gameObject()->activeSelf()) Cancel();
}

void TextInputComponent::OnEnable() {
    RecordDefaults();
    InjectedBehaviour::OnEnable();
    if (!_registered) {
        EventPipe::Register<CloseTextInputEvent>(this);
        _registered = true;
    }
    const bool microphone = MicrophoneAvailable();
    if (_switchButton) _switchButton->gameObject()->SetActive(microphone);
    // With a microphone this shows the voice button and sets the switch's condition to true.
    // Without one the keyboard shows and the switch is hidden, so the user cannot reach the
    // missing microphone.
    SetKeyboardUsing(!microphone);
    if (_switchButton) {
        _listeners.switchTrue = _switchButton->SetTrueClick.AddListener([this] { UseKeyboard(); });
        _listeners.switchFalse = _switchButton->SetFalseClick.AddListener([this] { UseMicrophone(); });
    }
    if (_submitButton) _listeners.submit = _submitButton->OnButtonClick.AddListener([this] { Submit(); });
    if (_clearButton) _listeners.clear = _clearButton->OnButtonClick.AddListener([this] { Clear(); });
    if (_cancelButton) _listeners.cancel = _cancelButton->OnButtonClick.AddListener([this] { Cancel(); });
    // The tokens of these two handlers are not kept, because OnDisable() empties both lists as a
    // whole.
    _onSubmit.Add([this](const std::string&) { gameObject()->SetActive(false); });
    _onCancel.Add([this] { gameObject()->SetActive(false); });
}

void TextInputComponent::OnDisable() {
    if (_registered) {
        EventPipe::Unregister<CloseTextInputEvent>(this);
        _registered = false;
    }
    _onSubmit.RemoveAll();
    _onCancel.RemoveAll();
    // The buttons outlive one showing of the panel. Listeners left on them would add up with the
    // next OnEnable(), and one click would then submit twice.
    if (_switchButton) {
        _switchButton->SetTrueClick.RemoveListener(_listeners.switchTrue);
        _switchButton->SetFalseClick.RemoveListener(_listeners.switchFalse);
    }
    if (_submitButton) _submitButton->OnButtonClick.RemoveListener(_listeners.submit);
    if (_clearButton) _clearButton->OnButtonClick.RemoveListener(_listeners.clear);
    if (_cancelButton) _cancelButton->OnButtonClick.RemoveListener(_listeners.cancel);
    _listeners = {};
}

// A part added to the class needs a line here as well, or a cloned panel would go on driving the
// original's part. The recorded default parent is left out because a copy records its own.
void TextInputComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_microphoneComponent);
    map.Remap(_keyboardComponent);
    map.Remap(_textFieldComponent);
    map.Remap(_reactionFieldComponent);
    map.Remap(_switchButton);
    map.Remap(_submitButton);
    map.Remap(_clearButton);
    map.Remap(_cancelButton);
    map.Remap(_layoutTransform);
    map.Remap(_canvas);
    map.Remap(_background);
    map.Remap(_blockCollider);
}

}  // namespace corvalin
