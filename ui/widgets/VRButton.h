// The button with a click event: the base of all the app's buttons. A click (from the input
// pipeline or InvokeClick) invokes OnButtonClick: the scene's listeners, then those added by code,
// each in the order added. Scene component, main thread only.
#pragma once

#include "engine/ui/PersistentEvent.h"
#include "ui/widgets/UIElement.h"

namespace corvalin {

class VRButton : public UIElement {
public:
    VRButton() = default;
    // A copy keeps the scene's listeners and none added by code.
    VRButton(const VRButton& other) = default;

    engine::ui::ButtonClickedEvent OnButtonClick;

protected:
    void OnClick() override { OnButtonClick.Invoke(); }
};

}  // namespace corvalin
