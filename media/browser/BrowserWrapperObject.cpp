/*
 * Forwards each browser operation to the Java engine object held in _inner, naming the Java method
 * by a string. The compiler cannot check those names or the argument lists against the Java class,
 * so both sides must change together. InitConfiguration also sets a flag that ShutdownRuntime
 * reads, so it has to come before a shutdown that should reach Java.
 */
#include "media/browser/BrowserWrapperObject.h"

#include "media/android/ExternalTexturesPoolWrapperObject.h"
#include "media/android/TextureIdListenerWrapperProxy.h"
#include "media/browser/BrowserLifecycleWrapperProxy.h"
#include "media/browser/GeckoEventHandlerWrapperProxy.h"
#include "media/browser/GeckoSessionListenerWrapperProxy.h"

namespace corvalin {

using engine::java::JavaObject;

BrowserWrapperObject::BrowserWrapperObject() : _inner(JAVA_CLASS) {}

void BrowserWrapperObject::InitConfiguration(std::int32_t w, std::int32_t h, const std::string& initUrl,
                                             const std::string& textureBridgeId,
                                             const std::shared_ptr<GeckoEventHandlerWrapperProxy>& eventHandlerWrapperProxy,
                                             const std::shared_ptr<GeckoSessionListenerWrapperProxy>& sessionListener,
                                             const std::shared_ptr<BrowserLifecycleWrapperProxy>& lifecycleProxy,
                                             const ExternalTexturesPoolWrapperObject& pool,
                                             const std::shared_ptr<TextureIdListenerWrapperProxy>& proxy) {
    // Set first: a configuration that fails half-way may still have started the runtime.
    _configurationIsInit = true;
    // The pool goes over as its underlying Java object, through Inner(), while the proxies are
    // passed as shared pointers.
    _inner.Call("initConfiguration", w, h, initUrl, textureBridgeId, eventHandlerWrapperProxy, sessionListener,
                lifecycleProxy, pool.Inner(), proxy);
}

void BrowserWrapperObject::StartNewSessionAsync(std::int32_t sessionId, const std::string& explicitUrl) {
    _inner.Call("startNewSessionAsync", sessionId, explicitUrl);
}

void BrowserWrapperObject::LoadUrl(const std::string& url) { _inner.Call("loadUrl", url); }
void BrowserWrapperObject::Back() { _inner.Call("back"); }
void BrowserWrapperObject::Forward() { _inner.Call("forward"); }
// The template argument gives the type the Java result is read as; the calls without one use no
// result.
std::int32_t BrowserWrapperObject::GetActiveSessionId() { return _inner.Call<std::int32_t>("getActiveSessionId"); }
void BrowserWrapperObject::SetActiveSessionId(std::int32_t sessionToAwake) {
    _inner.Call("setActiveSessionId", sessionToAwake);
}
void BrowserWrapperObject::KillSession(std::int32_t sessionId) { _inner.Call("killSession", sessionId); }

void BrowserWrapperObject::ShutdownRuntime() {
    // Without a configuration this does nothing. Nothing here clears the flag, so each later call
    // after InitConfiguration reaches Java again.
    if (_configurationIsInit) _inner.Call("shutdownRuntime");
}

GeckoInputInteractionWrapperObject BrowserWrapperObject::GetInputInteraction() {
    // The explicit constructor wraps the object Java returned; the default constructor would
    // create a separate one instead.
    return GeckoInputInteractionWrapperObject(_inner.Call<JavaObject>("getInputInteraction"));
}

GeckoDelegateWrapperObject BrowserWrapperObject::GetDelegateBridge() {
    return GeckoDelegateWrapperObject(_inner.Call<JavaObject>("getDelegateBridge"));
}

}  // namespace corvalin
