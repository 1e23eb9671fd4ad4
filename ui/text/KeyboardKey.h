// The model of one key: forwards the view's click, with the text the view shows now, to the
// keyboard. Owned by its Keyboard. Main thread only.
#pragma once

#include <string>

#include "ui/text/IKeyboardKeyView.h"

namespace corvalin {

class Keyboard;

class KeyboardKey {
public:
    KeyboardKey(IKeyboardKeyView* view, Keyboard* keyboard) : _view(view), _keyboard(keyboard) {}

    void SetText(const std::string& value) { _view->SetText(value); }
    void Click();

private:
    IKeyboardKeyView* _view;
    Keyboard* _keyboard;
};

}  // namespace corvalin
