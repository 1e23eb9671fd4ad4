/*
 * Carries session reports from Java to a listener on the main thread. Each Java callback goes
 * through Queue, which takes an updater, stores the session id and queues the updater with the
 * action for that report. There the updater calls the listener and goes back to the pool, ready
 * for another report of either kind.
 */
#include "media/browser/GeckoSessionListenerWrapperProxy.h"

#include <any>
#include <utility>

#include "core/async/AsyncManager.h"

namespace corvalin {

using ListenerUpdaterPtr = std::shared_ptr<SessionListenerWrapperUpdater>;

void SessionListenerWrapperUpdater::OnActiveSessionIdChanged() {
    // Declared before the call so that its destructor returns the updater after the listener has
    // finished, even by an exception.
    struct Return {
        SessionListenerWrapperUpdater& updater;
        ~Return() { updater.ReturnIntoPool(); }
    } back{*this};
    _wrapper->OnActiveSessionIdChanged(SessionId);
}

void SessionListenerWrapperUpdater::OnSessionKilled() {
    struct Return {
        SessionListenerWrapperUpdater& updater;
        ~Return() { updater.ReturnIntoPool(); }
    } back{*this};
    _wrapper->OnSessionKilled(SessionId);
}

void SessionListenerWrapperUpdater::ReturnIntoPool() {
    // Once the proxy and its pool are gone, lock gives null and the updater is freed with its last
    // reference.
    if (auto pool = _pool.lock()) pool->Return(shared_from_this());
}

GeckoSessionListenerWrapperProxy::GeckoSessionListenerWrapperProxy(
    std::shared_ptr<IGeckoSessionListenerWrapperProxy> inner)
    : JavaProxy(JAVA_INTERFACE),
      _inner(std::move(inner)),
      _updaterPool(std::make_shared<SessionListenerWrapperUpdater::Pool>()) {
    _updaterPool->Fill(INITIAL_UPDATERS, [this](std::weak_ptr<SessionListenerWrapperUpdater::Pool> pool) {
        return std::make_shared<SessionListenerWrapperUpdater>(std::move(pool), _inner);
    });
    On("OnActiveSessionIdChanged",
       [this](std::int32_t sessionId) { Queue<&SessionListenerWrapperUpdater::OnActiveSessionIdChanged>(sessionId); });
    On("OnSessionKilled",
       [this](std::int32_t sessionId) { Queue<&SessionListenerWrapperUpdater::OnSessionKilled>(sessionId); });
}

std::shared_ptr<SessionListenerWrapperUpdater> GeckoSessionListenerWrapperProxy::AcquireUpdater() {
    return _updaterPool->Acquire([this](std::weak_ptr<SessionListenerWrapperUpdater::Pool> pool) {
        return std::make_shared<SessionListenerWrapperUpdater>(std::move(pool), _inner);
    });
}

template <void (SessionListenerWrapperUpdater::*Operation)()>
void GeckoSessionListenerWrapperProxy::Queue(std::int32_t sessionId) {
    static const AsyncManager::StateAction action = [](std::any& state) {
        (std::any_cast<ListenerUpdaterPtr&>(state).get()->*Operation)();
    };
    ListenerUpdaterPtr updater = AcquireUpdater();
    // The id must be written before queuing, as the main thread may read it at once: a kill of
    // session 7 stores 7 and later calls OnSessionKilled(7).
    updater->SessionId = sessionId;
    AsyncManager::ExecuteOnMainThread(std::move(updater), action);
}

}  // namespace corvalin
