/*
 * Runs a component's lifecycle as a state machine over its flags. RefreshState compares the state
 * that the object's activity and the enabled flag call for with the one already reached, and makes
 * the missing callbacks. Leave ends an activation, and DestroyNow takes the component through its
 * last callbacks to removal from its object. Callbacks may re-enter these methods, so flags change
 * before the calls.
 */
#include "engine/kernel/Component.h"

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {

// Only the enabled flag is carried over; the other fields declared here start at their defaults,
// so a copy has no object yet and gets its own Awake and Start.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

// Routines still registered (one started from OnDestroy) go with the component.
Component::~Component() { StopAllRoutines(); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_enabled == enabled || _isTransform) return;
    _enabled = enabled;
    if (IsAlive() && _gameObject) RefreshState();
}

std::unique_ptr<Component> Component::Clone() const {
    if (!_copier) {
        throw NotSupportedException("component " + name() + " of object " +
                                    (_gameObject ? _gameObject->name() : std::string("?")) +
                                    " cannot be copied: its type is not copy-constructible");
    }
    return _copier(*this);
}

void Component::RefreshState() {
    if (!IsAlive() || !_gameObject) return;
    bool objectActive = _gameObject->activeInHierarchy();
    if (objectActive && !_awoken) {
        // Set before the call, so a SetEnabled made inside Awake re-enters here without running
        // Awake twice.
        _awoken = true;
        Runtime::SafeCall(this, &Component::Awake);
        // Awake may have destroyed or deactivated things; re-read.
        if (!IsAlive()) return;
        objectActive = _gameObject->activeInHierarchy();
    }
    // _enabled is read after Awake, so a component that disables itself there gets no OnEnable.
    bool shouldBeEnabled = _awoken && _enabled && objectActive;
    if (shouldBeEnabled && !_inEnabledState) {
        _inEnabledState = true;
        _firstEnable = !_everEnabled;
        _everEnabled = true;
        Runtime::SafeCall(this, &Component::OnEnable);
        _firstEnable = false;
        if (!_started) Runtime::QueueStart(this);
    } else if (!shouldBeEnabled && _inEnabledState) {
        _inEnabledState = false;
        Runtime::SafeCall(this, &Component::OnDisable);
    }
}

// Routines are bound to one activation: they stop here, while the component is still whole, so
// that the destructors of their locals may still use it.
void Component::Leave() {
    ++_activationEpoch;
    StopAllRoutines();
}

void Component::DestroyNow() {
    if (!IsAlive()) return;
    if (_isTransform) {
        Debug::LogError("Can't destroy Transform component of '" + (_gameObject ? _gameObject->name() : std::string()) +
                        "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                        "instead.");
        return;
    }
    if (_inEnabledState) {
        _inEnabledState = false;
        Runtime::SafeCall(this, &Component::OnDisable);
    }
    Leave();
    // A component whose object was never active has not been awoken and gets no OnDestroy.
    if (_awoken) Runtime::SafeCall(this, &Component::OnDestroy);
    MarkDead();
    NoteHierarchyChange();
    // Must precede the removal below, after which no member may be touched.
    Runtime::UnregisterBehaviour(this);
    if (_gameObject) _gameObject->RemoveComponent(this);  // frees this
}

}  // namespace engine
