// The app's implementation of the Java interface
// com.corvalin.browser.wrappers.IGeckoEventHandlerWrapperProxy: the web engine's page callbacks.
// Each callback takes a pooled GeckoEventHanlerUpdater, writes its arguments into it and queues it
// (the state form of AsyncManager::ExecuteOnMainThread, one action made once per callback kind);
// on the main thread the updater calls the handler and goes back to the pool, also when the
// handler throws. ShowKeyboard and HideKeyboard are queued with the handler as the state;
// OnLoadRequest is answered at once on the calling thread; the eight prompt callbacks are accepted
// and go nowhere (their arguments, a password among them, are neither kept nor logged).
// Threads: Java calls on any thread touch only the pool and the updater they took; the handler is
// called on the main thread (OnLoadRequest excepted).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "media/browser/IGeckoEventHandlerWrapperProxy.h"
#include "media/browser/UpdaterPool.h"

namespace corvalin {

// One pooled carrier of one page callback. Fields keep the last use's values; nothing clears them.
// Filled on a Java thread, run on the main thread; never in the pool and the queue at once.
class GeckoEventHanlerUpdater : public std::enable_shared_from_this<GeckoEventHanlerUpdater> {
public:
    using Pool = UpdaterPool<GeckoEventHanlerUpdater>;

    GeckoEventHanlerUpdater(std::weak_ptr<Pool> pool, std::shared_ptr<IGeckoEventHandlerWrapperProxy> wrapper)
        : _pool(std::move(pool)), _wrapper(std::move(wrapper)) {}

    std::string Url;
    bool CanGoForward = false;
    bool CanGoBack = false;
    bool IsSuccessfulOnStop = false;
    bool IsInsecure = false;
    bool IsFullScreen = false;
    std::int32_t ProgressPercent = 0;
    std::int32_t Categories = 0;
    std::int32_t SelectionStart = 0;
    std::int32_t SelectionEnd = 0;
    std::int32_t CompositionStart = 0;
    std::int32_t CompositionEnd = 0;
    std::int32_t RequestId = 0;
    std::int32_t SessionId = 0;
    std::string PageTitle;
    std::string TargetUrl;
    engine::java::JavaObject MediaElement;

    // Main thread: each calls the handler's operation of the same name with the fields, then
    // ReturnIntoPool (also when the handler throws).
    void OnLocationChange();
    void SetCanGoForward();
    void SetCanGoBack();
    void SetSuccessfulOnStop();
    void OnPageStart();
    void OnProgressChange();
    void SetInsecureConnection();
    void SetFullscreen();
    void SetPageTitle();
    void OnMediaAdd();
    void OnMediaRemove();
    void OnTrackerBlocked();
    void UpdateSelection();
    void ShowPopupRequest();

    void ReturnIntoPool();

private:
    template <typename Call>
    void Deliver(Call call);

    std::weak_ptr<Pool> _pool;
    std::shared_ptr<IGeckoEventHandlerWrapperProxy> _wrapper;
};

class GeckoEventHandlerWrapperProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.browser.wrappers.IGeckoEventHandlerWrapperProxy";
    static constexpr std::int32_t INITIAL_UPDATERS = 64;

    explicit GeckoEventHandlerWrapperProxy(std::shared_ptr<IGeckoEventHandlerWrapperProxy> inner);

    // Any thread: the top updater of the pool, or a new one (counted) when the pool is empty.
    std::shared_ptr<GeckoEventHanlerUpdater> AcquireUpdater();
    // Any thread: page callbacks waiting in the main-thread queue.
    std::int32_t BusyUpdaterCount() const { return _updaterPool->Busy(); }
    // Any thread: how many updaters this proxy has made (for tests and diagnostics).
    std::int32_t UpdaterCount() const { return _updaterPool->Made(); }
    std::size_t PooledUpdaters() const { return _updaterPool->Idle(); }

    const std::shared_ptr<IGeckoEventHandlerWrapperProxy>& Inner() const { return _inner; }

private:
    template <auto Operation, typename Fill>
    void Queue(Fill fill);

    std::shared_ptr<IGeckoEventHandlerWrapperProxy> _inner;
    std::shared_ptr<GeckoEventHanlerUpdater::Pool> _updaterPool;
};

}  // namespace corvalin
