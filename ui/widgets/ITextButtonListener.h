// Told the label text of a text button that was clicked. Main thread only.
#pragma once

#include <string>

namespace corvalin {

class ITextButtonListener {
public:
    virtual ~ITextButtonListener() = default;
    virtual void OnTextButtonClicked(const std::string& textContent) = 0;
};

}  // namespace corvalin
