/*
 * Runs frames by walking shared lists held in one state object: components to update, components
 * waiting for Start, queued destroys and the hooks of each phase. Callbacks may add to these lists
 * while Tick works through them, so the loops use a swapped-out batch, a snapshot or a count taken
 * beforehand. A component that unregisters leaves an empty slot, closed up near the end of the
 * frame. Exceptions from components and hooks are caught per call, so one failure doesn't stop the
 * rest.
 */
#include "engine/kernel/Runtime.h"

#include <memory>

#include "engine/kernel/Application.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"

namespace engine {
namespace {

struct Hook {
    EventToken token;
    std::function<void()> run;
    bool persistent;
};

struct DestroyItem {
    Object* object;
    // Keeps the life flag readable even after the object itself has been freed.
    std::shared_ptr<ObjectLife> life;
};

struct RuntimeState {
    // A registered component's _slot is its index here; null entries are left by components that
    // unregistered.
    std::vector<Component*> behaviours;
    bool needsCompact = false;
    std::vector<Ref<Component>> pendingStart;
    std::vector<DestroyItem> destroys;
    std::vector<std::shared_ptr<Hook>> hooks[3];
    EventToken lastHookToken = 0;
    int suspension = 0;
    bool hasQuit = false;
    Event<> resetting;
};

RuntimeState& runtimeState() {
    static RuntimeState state;
    return state;
}

}  // namespace

void Runtime::Tick(float dt) {
    ENGINE_ASSERT_MAIN_THREAD();
    Time::BeginFrame(dt);
    SceneManager::ProcessPending();
    RunHooks(FramePhase::Input);

    RunStarts();
    auto& list = runtimeState().behaviours;
    // Components made during the loop first update on the next frame.
    std::size_t count = list.size();
    // Indexing survives the reallocation a callback causes by registering a component, and
    // unregistering nulls a slot without shifting the others.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->_started && c->_inEnabledState) SafeCall(c, &Component::Update);
    }
    // The new count takes in components registered during Update, but the _started test still
    // skips those whose Start hasn't run.
    count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->_started && c->_inEnabledState) SafeCall(c, &Component::LateUpdate);
    }

    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::EndOfFrame);
    RunDestroys();
    // Compaction gives components new indexes, so it waits until both update loops are over.
    if (runtimeState().needsCompact) CompactBehaviours();
    if (Application::_quitRequested && !runtimeState().hasQuit) RunQuit();
}

void Runtime::RunStarts() {
    auto& state = runtimeState();
    // Starts may enable further components; those start in the same pass.
    while (!state.pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapping leaves the pending list free to grow while the batch runs; what a Start adds is
        // picked up by the next round of the outer loop.
        batch.swap(state.pendingStart);
        for (const auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is disabled by now, so that enabling it later can
            // queue it again.
            c->_startQueued = false;
            if (c->_inEnabledState && !c->_started) {
                // Set before the call, so a Start that throws is not run a second time.
                c->_started = true;
                SafeCall(c, &Component::Start);
            }
        }
    }
}

void Runtime::RunHooks(FramePhase phase) {
    auto& hooks = runtimeState().hooks[static_cast<int>(phase)];
    if (hooks.empty()) return;
    // A snapshot: hooks added or removed by a hook take effect next frame.
    std::vector<std::shared_ptr<Hook>> snapshot = hooks;
    for (const auto& hook : snapshot) {
        if (!hook->run) continue;
        try {
            hook->run();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void Runtime::RunDestroys() {
    auto& state = runtimeState();
    // Destroys queued by OnDestroy callbacks run in the same pass.
    while (!state.destroys.empty()) {
        std::vector<DestroyItem> batch;
        batch.swap(state.destroys);
        for (auto& item : batch) {
            // The flag is read through the shared life, not through the object. If a parent and
            // its child are both queued and the parent goes first, taking the child with it, the
            // child's entry holds a dangling pointer and must be skipped.
            if (!item.life->alive) continue;
            item.object->_destroyQueued = false;
            try {
                item.object->DestroyNow();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

void Runtime::RunQuit() {
    // Set first, so later Ticks don't repeat the quit callbacks; Reset clears it.
    runtimeState().hasQuit = true;
    Application::_isQuitting = true;
    ForEachBehaviour([](Component* c) { SafeCall(c, &Component::OnApplicationQuit); });
    try {
        Application::_quitting.Invoke();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Walks a snapshot of weak handles: a component destroyed by an earlier callback reads as null and
// is skipped, and one added meanwhile is not called.
void Runtime::ForEachBehaviour(const std::function<void(Component*)>& call) {
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(runtimeState().behaviours.size());
    for (Component* c : runtimeState().behaviours) {
        if (c && c->_awoken) snapshot.emplace_back(c);
    }
    for (const auto& ref : snapshot) {
        if (Component* c = ref.get()) call(c);
    }
}

void Runtime::SafeCall(Component* component, void (Component::*call)()) {
    try {
        (component->*call)();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

EventToken Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook, bool persistent) {
    // The counter is incremented before use, so the first token is 1 and 0 never names a hook.
    // Reset leaves the counter alone, so tokens are not reused afterwards.
    auto entry = std::make_shared<Hook>(Hook{++runtimeState().lastHookToken, std::move(hook), persistent});
    runtimeState().hooks[static_cast<int>(phase)].push_back(entry);
    return entry->token;
}

void Runtime::RemoveFrameHook(FramePhase phase, EventToken token) {
    auto& hooks = runtimeState().hooks[static_cast<int>(phase)];
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if ((*it)->token == token) {
            (*it)->run = nullptr;  // a running snapshot skips it from now on
            hooks.erase(it);
            return;
        }
    }
}

void Runtime::SendApplicationPause(bool paused) {
    ENGINE_ASSERT_MAIN_THREAD();
    ForEachBehaviour([paused](Component* c) {
        try {
            c->OnApplicationPause(paused);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    });
}

void Runtime::SendLowMemory() {
    ENGINE_ASSERT_MAIN_THREAD();
    ForEachBehaviour([](Component* c) { SafeCall(c, &Component::OnLowMemory); });
    try {
        Application::_lowMemory.Invoke();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

bool Runtime::hasQuit() { return runtimeState().hasQuit; }

std::size_t Runtime::behaviourCount() {
    std::size_t count = 0;
    for (Component* c : runtimeState().behaviours) count += c != nullptr;
    return count;
}

Event<>& Runtime::resetting() { return runtimeState().resetting; }

void Runtime::Reset() {
    MarkMainThread();
    auto& state = runtimeState();
    try {
        state.resetting.Invoke();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    state.suspension = 0;
    // Scenes are torn down before the lists are cleared, so destroys or starts queued by teardown
    // callbacks are dropped with the rest.
    SceneManager::Reset();
    state.destroys.clear();
    state.pendingStart.clear();
    state.behaviours.clear();
    state.needsCompact = false;
    for (auto& hooks : state.hooks) {
        std::vector<std::shared_ptr<Hook>> kept;
        for (auto& hook : hooks) {
            if (hook->persistent) kept.push_back(hook);
        }
        hooks.swap(kept);
    }
    state.hasQuit = false;
    Application::_quitRequested = false;
    Application::_isQuitting = false;
    Time::Reset();
}

void Runtime::QueueDestroy(Object* object) { runtimeState().destroys.push_back({object, object->Life()}); }

// A counter rather than a flag, so suspensions nest: an inner build takes it from 1 to 2 and back
// to 1, and activation stays suspended for the outer one.
void Runtime::SuspendActivation() { ++runtimeState().suspension; }
void Runtime::ResumeActivation() { --runtimeState().suspension; }
bool Runtime::activationSuspended() { return runtimeState().suspension > 0; }

void Runtime::RegisterBehaviour(Component* component) {
    component->_slot = runtimeState().behaviours.size();
    runtimeState().behaviours.push_back(component);
}

void Runtime::UnregisterBehaviour(Component* component) {
    auto& list = runtimeState().behaviours;
    // A repeated call finds _slot at SIZE_MAX, and a call after the list was cleared finds it out
    // of range or holding something else; both leave the list untouched.
    if (component->_slot < list.size() && list[component->_slot] == component) {
        list[component->_slot] = nullptr;
        runtimeState().needsCompact = true;
    }
    component->_slot = SIZE_MAX;
}

void Runtime::QueueStart(Component* component) {
    if (component->_startQueued) return;
    component->_startQueued = true;
    runtimeState().pendingStart.emplace_back(component);
}

// Packs in place and keeps the order. The write index never passes the read position, so no unread
// entry is overwritten: [A, null, B] becomes [A, B], with B's slot going from 2 to 1.
void Runtime::CompactBehaviours() {
    auto& list = runtimeState().behaviours;
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->_slot = out;
        list[out++] = c;
    }
    list.resize(out);
    runtimeState().needsCompact = false;
}

}  // namespace engine
