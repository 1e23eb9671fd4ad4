// Stand-in of com.corvalin.browser.wrappers.GeckoInputInteractionWrapperObject, the pointer and
// scroll input of the web engine. The engine hands out one such object (getInputInteraction);
// every event is recorded by the engine and applied to the displayed page on the engine's thread:
// a touch that goes down and up on the same link row opens the link, on a field row focuses the
// field; a scroll step moves the view. Hover and move events are only recorded. Coordinates are
// page pixels from the top left. An object made with the Java constructor is bound to no engine:
// its events go nowhere.
// Threads: any thread; a call after the engine's shutdown is an IllegalStateException.
#pragma once

#include <memory>

#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class BrowserWrapperObject;

class GeckoInputInteractionWrapperObject : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.browser.wrappers.GeckoInputInteractionWrapperObject";

    explicit GeckoInputInteractionWrapperObject(std::weak_ptr<BrowserWrapperObject> browser = {})
        : HostObject(kClassName), _browser(std::move(browser)) {}

    void SendTouchDownEvent(float x, float y);
    void SendTouchUpEvent(float x, float y);
    void SendScrollEvent(float scrollX, float scrollY);
    void SendHoverEnterEvent(float x, float y);
    void SendMoveEvent(float x, float y, bool isDown);
    void SendHoverExitEvent(float x, float y);
    void SetBrowserSession(engine::java::JavaObject browserSession);

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::weak_ptr<BrowserWrapperObject> _browser;
};

}  // namespace android_side
