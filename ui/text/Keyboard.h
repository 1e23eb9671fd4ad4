// The keyboard model: the 35 key models, the current layout and what a key click does to the text
// field. No layout is applied until the first layout key is pressed, so the keys show their scene
// texts until then. Key views must outlive the keyboard's clicks. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/text/IKeyboardKeyView.h"
#include "ui/text/KeyboardKey.h"
#include "ui/text/Layout.h"
#include "ui/text/TextField.h"

namespace corvalin {

class Keyboard {
public:
    // Wraps each view, in order, in a key model and gives the view its model.
    Keyboard(std::shared_ptr<TextField> textField, const std::vector<IKeyboardKeyView*>& keysViews);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Null until the first layout key.
    const Layout* CurrentLayout() const { return _currentLayout; }
    // Stores the layout and shows its texts on the keys.
    void SetCurrentLayout(const Layout* layout);

    // `text` is the clicked key's current text.
    void HandleClick(const std::string& text);
    void TypeKey(char32_t character);
    void BackspaceKey();
    // Special to lower case, anything else to special.
    void ChangeSpecialLetters();
    // Upper to lower case, anything else to upper.
    void LowerUpperKeys();

    const LowerLettersLayout& LowerLayout() const { return _lowerLayout; }
    const UpperLettersLayout& UpperLayout() const { return _upperLayout; }
    const SpecialLettersLayout& SpecialLayout() const { return _specialLayout; }

private:
    LowerLettersLayout _lowerLayout;
    UpperLettersLayout _upperLayout;
    SpecialLettersLayout _specialLayout;
    std::shared_ptr<TextField> _textField;
    std::vector<std::unique_ptr<KeyboardKey>> _keys;
    const Layout* _currentLayout = nullptr;
};

}  // namespace corvalin
