// A click target for round scene objects (the 360-photo viewer's transition sphere derives from it):
// any click, the dwell click included, raises OnButtonClick. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/ui/PersistentEvent.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class ClickableSphere : public engine::Component, public ISimpleClickTarget {
public:
    ClickableSphere() = default;
    ClickableSphere(const ClickableSphere& other) = default;

    void Click() override { OnButtonClick.Invoke(); }
    bool AutoClickable() override { return true; }

    engine::ui::PersistentEvent<> OnButtonClick;
};

}  // namespace corvalin
