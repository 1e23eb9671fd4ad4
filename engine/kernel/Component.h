// Base of everything attached to a game object. Main thread only.
//
// Lifecycle, as the engine runs it:
// - Awake: once, inside AddComponent when the object is active in the hierarchy, otherwise when the
//   object first becomes active (or, for objects made by a scene builder or Instantiate, after the
//   whole tree has been made).
// - OnEnable: every time the component becomes active and enabled; IsFirstEnable() tells the first.
// - Start: once, before the component's first Update, on the frame after it was first enabled at the
//   latest.
// - Update / LateUpdate: every frame while active and enabled; every LateUpdate of a frame runs after
//   every Update of it.
// - OnDisable: every time it stops being active and enabled (also before OnDestroy).
// - OnDestroy: once, when destroyed, if it was ever awoken.
// An exception escaping a callback is logged with its full text; the frame goes on.
//
// Copies: Instantiate copies each component with its copy constructor (registered by AddComponent),
// then calls RemapReferences on the copy with the original-to-copy map of the copied tree.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: its Update runs.
    bool isActiveAndEnabled() const { return _inEnabledState; }

    template <typename T>
    T* GetComponent() const;

    // Frame routines run by this component; they stop when its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    // An empty or finished handle is ignored.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Changes whenever the component's object leaves the active hierarchy or the component is
    // destroyed: work bound to an activation (routines) compares it to stop at once.
    std::uint64_t ActivationEpoch() const { return _activationEpoch; }

    // Makes a copy for Instantiate; AddComponent installs a copier for copy-constructible types.
    std::unique_ptr<Component> Clone() const;
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    virtual void OnRectTransformDimensionsChange() {}

protected:
    // True during the first OnEnable call of this component.
    bool IsFirstEnable() const { return _firstEnable; }
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;
    using Copier = std::unique_ptr<Component> (*)(const Component&);

    // Brings the lifecycle state in line with the object's activity and the enabled flag: Awake,
    // OnEnable or OnDisable as needed (none twice).
    void RefreshState();
    void Leave();  // the object left the active hierarchy

    GameObject* _gameObject = nullptr;
    Copier _copier = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _inEnabledState = false;
    bool _everEnabled = false;
    bool _firstEnable = false;
    bool _isTransform = false;
    std::uint64_t _activationEpoch = 0;
    std::size_t _slot = SIZE_MAX;  // index in the runtime's behaviour list
};

}  // namespace engine

// The templates above need GameObject complete.
#include "engine/kernel/GameObject.h"
