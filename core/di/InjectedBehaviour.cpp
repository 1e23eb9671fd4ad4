/*
 * Runs the container's injection once per component and ties it to activating the object.
 */
#include "core/di/InjectedBehaviour.h"

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void InjectedBehaviour::CheckDependencies() {
    if (_dependenciesIsInjected) return;
    Container::InjectDependencies(*this);
    // Set only after the call returns, so an injection that throws can be tried again.
    _dependenciesIsInjected = true;
}

bool InjectedBehaviour::ObjectActive() const { return gameObject()->activeSelf(); }

void InjectedBehaviour::SetObjectActive(bool active) {
    if (active == ObjectActive()) return;
    gameObject()->SetActive(active);
    if (active) CheckDependencies();
}

}  // namespace corvalin
