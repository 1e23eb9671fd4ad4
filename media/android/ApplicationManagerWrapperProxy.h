// The app's side of com.corvalin.external_applications.wrappers.IApplicationManagerWrapperProxy:
// the manager calls onResult() on its own thread; the proxy queues OnResult() of its inner object
// on the main thread. The inner object is held weakly: a result that arrives once its owner has let
// go of it (a window hidden, a request replaced) is dropped. Constructed on the main thread;
// onResult from any thread.
#pragma once

#include <memory>

#include "engine/java/JavaProxy.h"
#include "media/android/IApplicationManagerWrapperProxy.h"

namespace corvalin {

class ApplicationManagerWrapperProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.external_applications.wrappers.IApplicationManagerWrapperProxy";

    explicit ApplicationManagerWrapperProxy(std::weak_ptr<IApplicationManagerWrapperProxy> inner);

private:
    std::weak_ptr<IApplicationManagerWrapperProxy> _inner;
};

}  // namespace corvalin
