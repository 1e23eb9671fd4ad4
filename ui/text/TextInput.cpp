/*
 * Turns one showing of the text input panel into a promise: it hides the given object, fills the
 * view, registers both outcomes and only then shows the panel.
 */
#include "ui/text/TextInput.h"

#include "engine/kernel/Object.h"

namespace corvalin {

engine::Promise<TextInputResult> TextInput::ShowTextInputPanel(const std::string& initialText, bool withReactions,
                                                               engine::GameObject* deactivateObject,
                                                               engine::Transform* parent) {
    // A Ref lets the handlers skip the object if it is destroyed while the panel is open.
    engine::Ref<engine::GameObject> hidden(deactivateObject);
    if (hidden) hidden->SetActive(false);
    engine::Promise<TextInputResult> promise;
    _view->SetText(initialText);
    ITextInputView* view = _view;
    _view->AddOnSubmit([promise, hidden, view](const std::string& text) {
        if (hidden) hidden->SetActive(true);
        // The pending check makes a handler that runs again leave the first result alone.
        if (promise.IsPending()) promise.Resolve(TextInputResult{text, view->Reaction(), false});
    });
    _view->AddOnCancel([promise, hidden] {
        if (hidden) hidden->SetActive(true);
        if (promise.IsPending()) promise.Resolve(TextInputResult{std::nullopt, std::nullopt, true});
    });
    _view->Show(withReactions, parent);
    return promise;
}

}  // namespace corvalin
