/*
 * Sends the view's text at click time to the keyboard.
 */
#include "ui/text/KeyboardKey.h"

#include "ui/text/Keyboard.h"

namespace corvalin {

void KeyboardKey::Click() { _keyboard->HandleClick(_view->Text()); }

}  // namespace corvalin
