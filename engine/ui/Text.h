// A text label on a canvas. Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"

namespace engine::ui {

class Text : public Component {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

}  // namespace engine::ui
