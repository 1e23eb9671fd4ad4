/*
 * Carries a Java callback over to the main thread.
 */
#include "media/android/ApplicationManagerWrapperProxy.h"

#include "core/async/AsyncManager.h"

namespace corvalin {

ApplicationManagerWrapperProxy::ApplicationManagerWrapperProxy(std::weak_ptr<IApplicationManagerWrapperProxy> inner)
    : JavaProxy(JAVA_INTERFACE), _inner(std::move(inner)) {
    On("onResult", [this] {
        // Captures the weak pointer, not the proxy, so the queued task does not depend on the
        // proxy's lifetime.
        AsyncManager::ExecuteOnMainThread([inner = _inner] {
            if (auto target = inner.lock()) target->OnResult();
        });
    });
}

}  // namespace corvalin
