// A clickable widget: its click event runs the scene's and the code's listeners. The system's own
// buttons receive clicks from its input pipeline and call Press. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/ui/PersistentEvent.h"

namespace engine::ui {

class Button : public Component {
public:
    ButtonClickedEvent& onClick() { return _onClick; }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    // Raises onClick when the button is active, enabled and interactable.
    void Press();

private:
    ButtonClickedEvent _onClick;
    bool _interactable = true;
};

}  // namespace engine::ui
