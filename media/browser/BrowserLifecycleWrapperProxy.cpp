/*
 * Turns the Java ready callback into a main-thread call on the wrapped handler.
 */
#include "media/browser/BrowserLifecycleWrapperProxy.h"

#include <any>
#include <utility>

#include "core/async/AsyncManager.h"

namespace corvalin {

namespace {

// The cast names the exact type stored as the state; queuing a pointer of another type, even a
// derived one, would throw bad_any_cast.
void RunReady(std::any& state) { std::any_cast<std::shared_ptr<IBrowserLifecycleWrapperProxy>&>(state)->OnBrowserReady(); }

}  // namespace

BrowserLifecycleWrapperProxy::BrowserLifecycleWrapperProxy(std::shared_ptr<IBrowserLifecycleWrapperProxy> inner)
    : JavaProxy(JAVA_INTERFACE), _inner(std::move(inner)) {
    On("onBrowserReady", [this] {
        static const AsyncManager::StateAction action = RunReady;
        AsyncManager::ExecuteOnMainThread(_inner, action);
    });
}

}  // namespace corvalin
