// The text input panel: the text field, the keyboard or the voice-input button with a switch
// between them, Submit, Clear, Cancel and the optional reaction row. Hidden until a request shows
// it; Submit, Cancel and Back hide it again and put it back at its default placement.
//
// Handler order: a request adds its submit and cancel handlers before showing the panel, and the
// panel adds its own (which hide it) when it becomes active, so the request's promise settles, and
// the caller's continuation runs, before the panel hides. Handlers run on a snapshot of the list,
// so the hide, which empties both lists, does not cut a Submit short: a second request made while
// the panel is open is settled by the same Submit. Back cancels the open request.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/events/CloseTextInputEvent.h"
#include "core/events/IEventHandler.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/ITextInputView.h"
#include "ui/text/KeyboardComponent.h"
#include "ui/text/MicrophoneComponent.h"
#include "ui/text/ReactionFieldComponent.h"
#include "ui/text/TextFieldComponent.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class TextInputComponent : public InjectedBehaviour,
                           public ITextInputView,
                           public IEventHandler<CloseTextInputEvent> {
public:
    // World z of the panel's canvas when it is placed under a caller's parent.
    static constexpr float PLACED_Z = 11.7f;

    struct Parts {
        MicrophoneComponent* microphone = nullptr;
        KeyboardComponent* keyboard = nullptr;
        TextFieldComponent* textField = nullptr;
        ReactionFieldComponent* reactionField = nullptr;
        ConditionalButton* switchButton = nullptr;
        VRButton* submitButton = nullptr;
        VRButton* clearButton = nullptr;
        VRButton* cancelButton = nullptr;
        engine::RectTransform* layoutTransform = nullptr;
        engine::Canvas* canvas = nullptr;
        engine::ui::Image* background = nullptr;
        engine::BoxCollider* blockCollider = nullptr;
    };

    TextInputComponent() = default;
    explicit TextInputComponent(const Parts& parts);
    // A copy has no handlers and no presenter, and records its own defaults.
    TextInputComponent(const TextInputComponent& other);
    ~TextInputComponent() override;

    // Made on first use; lives as long as the component.
    TextInput& Presenter();

    void SetText(const std::string& initialText) override;
    void Show(bool withReaction, engine::Transform* parent) override;
    engine::EventToken AddOnSubmit(std::function<void(const std::string&)> handler) override {
        return _onSubmit.Add(std::move(handler));
    }
    void RemoveOnSubmit(engine::EventToken token) override { _onSubmit.Remove(token); }
    engine::EventToken AddOnCancel(std::function<void()> handler) override { return _onCancel.Add(std::move(handler)); }
    void RemoveOnCancel(engine::EventToken token) override { _onCancel.Remove(token); }
    std::string Reaction() const override;

    void SetKeyboardUsing(bool value);
    void UseKeyboard() { SetKeyboardUsing(true); }
    void UseMicrophone() { SetKeyboardUsing(false); }
    void Submit();
    void Clear();
    void Cancel();
    void SetDefault();
    bool MicrophoneAvailable() const;

    void OnEvent(CloseTextInputEvent message) override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct TextInputDefaultSettings {
        bool overrideSorting = false;
        int sortingOrder = 0;
        engine::Color backgroundColor;
        engine::Vector3 canvasPosition;
        engine::Ref<engine::Transform> parent;
    };

    void RecordDefaults();

    Inject<IConfiguration> _configuration{this};
    engine::Ref<MicrophoneComponent> _microphoneComponent;
    engine::Ref<KeyboardComponent> _keyboardComponent;
    engine::Ref<TextFieldComponent> _textFieldComponent;
    engine::Ref<ReactionFieldComponent> _reactionFieldComponent;
    engine::Ref<ConditionalButton> _switchButton;
    engine::Ref<VRButton> _submitButton;
    engine::Ref<VRButton> _clearButton;
    engine::Ref<VRButton> _cancelButton;
    engine::Ref<engine::RectTransform> _layoutTransform;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::BoxCollider> _blockCollider;
    engine::Event<const std::string&> _onSubmit;
    engine::Event<> _onCancel;
    TextInputDefaultSettings _textInputDefaultSettings;
    bool _defaultsRecorded = false;
    bool _registered = false;
    std::unique_ptr<TextInput> _presenter;
    struct Listeners {
        engine::EventToken switchTrue{}, switchFalse{}, submit{}, clear{}, cancel{};
    } _listeners;
};

}  // namespace corvalin
