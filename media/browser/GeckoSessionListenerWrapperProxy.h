// The app's implementation of the Java interface
// com.corvalin.browser.wrappers.IGeckoSessionListenerWrapperProxy: the engine's reports of the
// displayed and the killed session, each carried to the main thread by a pooled
// SessionListenerWrapperUpdater (pool of 4, growing by one when found empty).
// Threads: Java calls on any thread; the handler is called on the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/java/JavaProxy.h"
#include "media/browser/IGeckoSessionListenerWrapperProxy.h"
#include "media/browser/UpdaterPool.h"

namespace corvalin {

// One pooled carrier of one session report. Filled on a Java thread, run on the main thread.
class SessionListenerWrapperUpdater : public std::enable_shared_from_this<SessionListenerWrapperUpdater> {
public:
    using Pool = UpdaterPool<SessionListenerWrapperUpdater>;

    SessionListenerWrapperUpdater(std::weak_ptr<Pool> pool, std::shared_ptr<IGeckoSessionListenerWrapperProxy> wrapper)
        : _pool(std::move(pool)), _wrapper(std::move(wrapper)) {}

    std::int32_t SessionId = 0;

    // Main thread: call the handler with SessionId, then ReturnIntoPool (also when it throws).
    void OnActiveSessionIdChanged();
    void OnSessionKilled();

    void ReturnIntoPool();

private:
    std::weak_ptr<Pool> _pool;
    std::shared_ptr<IGeckoSessionListenerWrapperProxy> _wrapper;
};

class GeckoSessionListenerWrapperProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.browser.wrappers.IGeckoSessionListenerWrapperProxy";
    static constexpr std::size_t INITIAL_UPDATERS = 4;

    explicit GeckoSessionListenerWrapperProxy(std::shared_ptr<IGeckoSessionListenerWrapperProxy> inner);

    // Any thread.
    std::shared_ptr<SessionListenerWrapperUpdater> AcquireUpdater();
    std::size_t PooledUpdaters() const { return _updaterPool->Idle(); }

private:
    template <void (SessionListenerWrapperUpdater::*Operation)()>
    void Queue(std::int32_t sessionId);

    std::shared_ptr<IGeckoSessionListenerWrapperProxy> _inner;
    std::shared_ptr<SessionListenerWrapperUpdater::Pool> _updaterPool;
};

}  // namespace corvalin
