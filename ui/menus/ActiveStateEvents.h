// Tells listeners when its object enters (OnBecameActive) and leaves (OnBecameInactive) the active
// hierarchy, so plain objects such as presenters can follow a scene object's visibility. Raised from
// the engine's enable and disable, on the main thread. Scene component.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class ActiveStateEvents : public engine::Component {
public:
    ActiveStateEvents() = default;
    ActiveStateEvents(const ActiveStateEvents& other) = default;

    engine::Event<> OnBecameActive;
    engine::Event<> OnBecameInactive;

    void OnEnable() override { OnBecameActive(); }
    void OnDisable() override { OnBecameInactive(); }
};

}  // namespace corvalin
