// The app's holder of the engine's input object
// (com.corvalin.browser.wrappers.GeckoInputInteractionWrapperObject). Coordinates are page pixels,
// origin at the page's top left. Errors of the Java calls reach the caller.
// Threads: main thread.
#pragma once

#include "engine/java/JavaObject.h"

namespace corvalin {

class GeckoInputInteractionWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.browser.wrappers.GeckoInputInteractionWrapperObject";

    GeckoInputInteractionWrapperObject();
    explicit GeckoInputInteractionWrapperObject(engine::java::JavaObject inner) : _inner(std::move(inner)) {}

    const engine::java::JavaObject& Inner() const { return _inner; }

    void SendTouchDownEvent(float x, float y) { _inner.Call("sendTouchDownEvent", x, y); }
    void SendTouchUpEvent(float x, float y) { _inner.Call("sendTouchUpEvent", x, y); }
    void SendScrollEvent(float scrollX, float scrollY) { _inner.Call("sendScrollEvent", scrollX, scrollY); }
    void SendHoverEnterEvent(float x, float y) { _inner.Call("sendHoverEnterEvent", x, y); }
    void SendMoveEvent(float x, float y, bool isDown) { _inner.Call("sendMoveEvent", x, y, isDown); }
    void SendHoverExitEvent(float x, float y) { _inner.Call("sendHoverExitEvent", x, y); }
    void SetBrowserSession(const engine::java::JavaObject& browserSession) {
        _inner.Call("setBrowserSession", browserSession);
    }

private:
    engine::java::JavaObject _inner;
};

}  // namespace corvalin
