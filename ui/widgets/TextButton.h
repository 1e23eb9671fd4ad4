// A button with a text label that tells its listener the label's text when clicked (the pinyin
// candidates). While active it listens to its own click; the listener is not owned and must outlive
// the button's clicks. Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ITextButtonListener.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class TextButton : public VRButton {
public:
    TextButton() = default;
    // A copy finds its own label and is not listening until it is enabled.
    TextButton(const TextButton& other) : VRButton(other), _listener(other._listener) {}

    // The first text label among the button's children (its own object included), looked up on
    // first use.
    engine::ui::Text* LabelText();
    void SetListenerAndText(ITextButtonListener* listener, const std::string& textContent);
    // Tells the listener the label's text; nothing without a listener or a label.
    void TextButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Text> _labelText;
    ITextButtonListener* _listener = nullptr;
    engine::EventToken _clickListener{};
    bool _listening = false;
};

}  // namespace corvalin
