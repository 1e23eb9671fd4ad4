// The app's implementation of the Java interface
// com.corvalin.browser.wrappers.IBrowserLifecycleWrapperProxy: onBrowserReady() is queued to the
// main thread with the handler as the state (one action for the run), where it calls OnBrowserReady.
// Threads: Java calls on any thread; the handler is called on the main thread.
#pragma once

#include <memory>

#include "engine/java/JavaProxy.h"
#include "media/browser/IBrowserLifecycleWrapperProxy.h"

namespace corvalin {

class BrowserLifecycleWrapperProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.browser.wrappers.IBrowserLifecycleWrapperProxy";

    explicit BrowserLifecycleWrapperProxy(std::shared_ptr<IBrowserLifecycleWrapperProxy> inner);

private:
    std::shared_ptr<IBrowserLifecycleWrapperProxy> _inner;
};

}  // namespace corvalin
