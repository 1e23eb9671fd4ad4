// The app's holder of the Java web engine (com.corvalin.browser.wrappers.BrowserWrapperObject):
// one Java call per operation, arguments in the Java method's order. Errors of the Java calls are
// not caught; they reach the caller. ShutdownRuntime makes its call only once InitConfiguration has
// been called. GetInputInteraction and GetDelegateBridge wrap the returned object in a new wrapper
// on every call.
// Threads: main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "media/browser/GeckoDelegateWrapperObject.h"
#include "media/browser/GeckoInputInteractionWrapperObject.h"

namespace corvalin {

class BrowserLifecycleWrapperProxy;
class ExternalTexturesPoolWrapperObject;
class GeckoEventHandlerWrapperProxy;
class GeckoSessionListenerWrapperProxy;
class TextureIdListenerWrapperProxy;

class BrowserWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.browser.wrappers.BrowserWrapperObject";

    // A new Java engine object.
    BrowserWrapperObject();
    explicit BrowserWrapperObject(engine::java::JavaObject inner) : _inner(std::move(inner)) {}

    const engine::java::JavaObject& Inner() const { return _inner; }

    // The engine draws the displayed session (w x h page pixels) into a texture of `pool`, announces
    // it through `proxy` and sends its callbacks through the three proxies.
    void InitConfiguration(std::int32_t w, std::int32_t h, const std::string& initUrl,
                           const std::string& textureBridgeId,
                           const std::shared_ptr<GeckoEventHandlerWrapperProxy>& eventHandlerWrapperProxy,
                           const std::shared_ptr<GeckoSessionListenerWrapperProxy>& sessionListener,
                           const std::shared_ptr<BrowserLifecycleWrapperProxy>& lifecycleProxy,
                           const ExternalTexturesPoolWrapperObject& pool,
                           const std::shared_ptr<TextureIdListenerWrapperProxy>& proxy);
    void StartNewSessionAsync(std::int32_t sessionId, const std::string& explicitUrl);
    void LoadUrl(const std::string& url);
    void Back();
    void Forward();
    std::int32_t GetActiveSessionId();
    void SetActiveSessionId(std::int32_t sessionToAwake);
    void KillSession(std::int32_t sessionId);
    void ShutdownRuntime();
    GeckoInputInteractionWrapperObject GetInputInteraction();
    GeckoDelegateWrapperObject GetDelegateBridge();

    bool IsConfigured() const { return _configurationIsInit; }

private:
    engine::java::JavaObject _inner;
    bool _configurationIsInit = false;
};

}  // namespace corvalin
