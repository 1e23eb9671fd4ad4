// Base of scene components whose marked fields the container fills the first time the component is
// enabled, or when ObjectActive is set to true, whichever comes first; never again after that. A
// component enabled before a dependency was registered keeps that field empty. Main thread only.
//
// Subclasses that override OnEnable call InjectedBehaviour::OnEnable() (or CheckDependencies())
// first. A copy made by Instantiate is a new, not yet injected component with empty fields.
#pragma once

#include "core/di/Injectable.h"
#include "engine/kernel/Component.h"

namespace corvalin {

class InjectedBehaviour : public engine::Component, public Injectable {
public:
    bool DependenciesIsInjected() const { return _dependenciesIsInjected; }
    // Injects this component unless it was injected already.
    void CheckDependencies();

    // Whether the component's object is active itself, whatever its parents are.
    bool ObjectActive() const;
    // Setting true on an inactive object activates it and then injects this component, even when an
    // inactive parent keeps the engine from enabling it. Setting false deactivates the object. The
    // current value changes nothing.
    void SetObjectActive(bool active);

protected:
    InjectedBehaviour() : Injectable(FillMode::WhenAsked) {}
    InjectedBehaviour(const InjectedBehaviour& other) : engine::Component(other), Injectable(other) {}

    void OnEnable() override { CheckDependencies(); }

private:
    bool _dependenciesIsInjected = false;
};

}  // namespace corvalin
