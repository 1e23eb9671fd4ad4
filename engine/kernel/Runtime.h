// The frame loop. Main thread only.
//
// One Tick(dt) is one frame, in this order:
//   1. Time advances; pending scene loads are built (their objects awoken and enabled).
//   2. Input hooks (device state latched for the frame, web transfers pumped).
//   3. Start for every component enabled since the last frame, then Update for every active and
//      enabled component, in the order the components were made.
//   4. LateUpdate, same order.
//   5. Routine hooks (frame routines resume).
//   6. End-of-frame hooks (render-thread plug-in events).
//   7. Deferred destroys.
//   8. When the application asked to quit: OnApplicationQuit everywhere, Application::quitting.
// Nothing escapes Tick: an exception from one callback or hook is logged with its full text and the
// frame goes on with the next one.
#pragma once

#include <functional>
#include <vector>

#include "engine/kernel/Event.h"

namespace engine {

class Component;
class Object;

enum class FramePhase { Input, Routines, EndOfFrame };

class Runtime {
public:
    static void Tick(float dt);

    // Hooks run in the order added within their phase. A persistent hook survives Reset (platform
    // modules that install themselves once); others are cleared by it.
    static EventToken AddFrameHook(FramePhase phase, std::function<void()> hook, bool persistent = false);
    static void RemoveFrameHook(FramePhase phase, EventToken token);

    // Application pause and low-memory notices, sent to every component by the host.
    static void SendApplicationPause(bool paused);
    static void SendLowMemory();

    // True after the frame in which the application's quit callbacks ran.
    static bool hasQuit();

    // Destroys every scene and object, clears frame state and non-persistent hooks, resets Time.
    // Raises `resetting` first so platform modules can drop their own state. Tests call it between cases.
    static void Reset();
    static Event<>& resetting();

    // Number of components the frame loop calls (for diagnostics and benchmarks).
    static std::size_t behaviourCount();

    // Runs `call` for `component`, logging an escaping exception with its full text.
    static void SafeCall(Component* component, void (Component::*call)());

private:
    friend class Object;
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    static void QueueDestroy(Object* object);
    // While suspended (a scene build, an Instantiate), components added are not awoken or enabled;
    // the builder refreshes the whole tree when done.
    static void SuspendActivation();
    static void ResumeActivation();
    static bool activationSuspended();
    static void RegisterBehaviour(Component* component);
    static void UnregisterBehaviour(Component* component);
    static void QueueStart(Component* component);
    static void RunStarts();
    static void RunHooks(FramePhase phase);
    static void RunDestroys();
    static void RunQuit();
    static void ForEachBehaviour(const std::function<void(Component*)>& call);
    static void CompactBehaviours();
};

}  // namespace engine
