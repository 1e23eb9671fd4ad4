// The text input presenter: every screen that needs a line of text asks here. Each request gets a
// promise that settles exactly once, at Submit or Cancel (Back counts as Cancel), and never
// rejects; the object it hid is active again before the caller's continuation runs. The view must
// outlive the presenter's requests. Main thread only.
#pragma once

#include <string>

#include "engine/async/Promise.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "ui/text/ITextInputView.h"
#include "ui/text/TextInputResult.h"

namespace corvalin {

class TextInput {
public:
    explicit TextInput(ITextInputView* view) : _view(view) {}

    // `deactivateObject` (may be null) is hidden while the panel is open; `parent` (may be null)
    // is where the panel is placed.
    engine::Promise<TextInputResult> ShowTextInputPanel(const std::string& initialText, bool withReactions,
                                                        engine::GameObject* deactivateObject = nullptr,
                                                        engine::Transform* parent = nullptr);

private:
    ITextInputView* _view;
};

}  // namespace corvalin
