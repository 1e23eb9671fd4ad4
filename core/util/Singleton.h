// Base of scene components of which the app needs exactly one that any code can reach:
// `class LoadingImages : public Singleton<LoadingImages>`. Instance finds the component in the loaded
// scenes or makes it on first use, keeps it across scene loads, and never makes it again once a
// component of that type has been destroyed (as all are when the app quits): from then on it gives
// null and logs a warning.
//
// Threads: Instance takes a per-type lock around the find-or-create step (the quitting test comes
// first, outside it); finding and creating scene objects is main-thread work, so callers are on the
// main thread in practice. Everything else is main thread only.
//
// An engine reset (a new run under test) forgets the instance and the quitting mark; the components
// the reset itself destroys do not count as destroyed by the app.
#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/util/TypeNames.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/SceneManager.h"

namespace corvalin {

template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        State& state = Shared();
        if (state.applicationIsQuitting.load()) {
            AppLog::w("Singleton", "Instance '" + FullTypeName<T>() +
                                       "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Recursive: T's Awake, run while the component is added below, may read Instance itself.
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        WatchResets(state);
        if (!state.instance) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            if (!found.empty()) state.instance = found.front();
            if (found.size() > 1) {
                AppLog::e("Singleton",
                          "Something went really wrong  - there should never be more than 1 singleton! Reopening the "
                          "scene might fix it.");
            }
        }
        if (!state.instance) {
            engine::GameObject* object = engine::GameObject::Create("New Game Object");
            state.instance = object->AddComponent<T>();
            object->SetName("(singleton) " + FullTypeName<T>());
            engine::SceneManager::DontDestroyOnLoad(object);
        }
        return state.instance.get();
    }

protected:
    Singleton() { WatchResets(Shared()); }
    Singleton(const Singleton& other) : engine::Component(other) { WatchResets(Shared()); }
    ~Singleton() override {
        State& state = Shared();
        auto doomed = std::find(state.resetIds.begin(), state.resetIds.end(), GetInstanceID());
        if (doomed != state.resetIds.end()) {
            state.resetIds.erase(doomed);
        } else {
            state.applicationIsQuitting.store(true);
        }
    }

private:
    struct State {
        std::recursive_mutex lock;
        engine::Ref<T> instance;
        std::atomic<bool> applicationIsQuitting{false};
        // Components alive when an engine reset began; the reset destroys them.
        std::vector<int> resetIds;
        bool watching = false;
    };

    static State& Shared() {
        static State state;
        return state;
    }

    static void WatchResets(State& state) {
        if (state.watching) return;
        state.watching = true;
        engine::Runtime::resetting().Add([] {
            State& s = Shared();
            s.instance.Reset();
            s.applicationIsQuitting.store(false);
            s.resetIds.clear();
            for (T* component : engine::FindObjectsOfType<T>(true)) s.resetIds.push_back(component->GetInstanceID());
        });
    }
};

}  // namespace corvalin
