/*
 * Forwards touch, scroll and hover input from Java to the browser. Touches and scroll steps act on
 * the page, while hover, move and session calls are only recorded as text lines. Without a live
 * browser each call does nothing, unlike the delegate object, which throws.
 */
#include "android/browser/GeckoInputInteractionWrapperObject.h"

#include <cstdio>

#include "android/browser/BrowserWrapperObject.h"
#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

namespace {

// %g keeps six significant digits and drops trailing zeros: 12.5 gives "12.5", 100 gives "100",
// and 1234567 gives "1.23457e+06". The longest result fits well within the 32 bytes.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Event(const char* name, float x, float y) { return std::string(name) + " " + Number(x) + " " + Number(y); }

}  // namespace

void GeckoInputInteractionWrapperObject::SendTouchDownEvent(float x, float y) {
    if (auto browser = _browser.lock()) browser->Touch(true, x, y);
}

void GeckoInputInteractionWrapperObject::SendTouchUpEvent(float x, float y) {
    if (auto browser = _browser.lock()) browser->Touch(false, x, y);
}

void GeckoInputInteractionWrapperObject::SendScrollEvent(float scrollX, float scrollY) {
    if (auto browser = _browser.lock()) browser->ScrollStep(scrollX, scrollY);
}

void GeckoInputInteractionWrapperObject::SendHoverEnterEvent(float x, float y) {
    if (auto browser = _browser.lock()) browser->RecordInput(Event("hoverEnter", x, y));
}

void GeckoInputInteractionWrapperObject::SendMoveEvent(float x, float y, bool isDown) {
    // The pressed state is appended last, so a drag at (12.5, 40) is recorded as "move 12.5 40
    // down".
    if (auto browser = _browser.lock()) browser->RecordInput(Event("move", x, y) + (isDown ? " down" : " up"));
}

void GeckoInputInteractionWrapperObject::SendHoverExitEvent(float x, float y) {
    if (auto browser = _browser.lock()) browser->RecordInput(Event("hoverExit", x, y));
}

void GeckoInputInteractionWrapperObject::SetBrowserSession(engine::java::JavaObject browserSession) {
    if (auto browser = _browser.lock()) {
        // Only the class name is recorded and the session object is not kept; the null test comes
        // first so that ClassName is not asked of a null reference.
        browser->RecordInput("setBrowserSession " +
                             (browserSession.IsNull() ? std::string("null") : browserSession.ClassName()));
    }
}

void GeckoInputInteractionWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime) {
    using Self = GeckoInputInteractionWrapperObject;
    // Objects built by this constructor have an empty browser reference, so their calls are
    // silently ignored.
    runtime.Register(kClassName)
        .Constructor([] { return std::make_shared<Self>(); })
        .Method("sendTouchDownEvent", &Self::SendTouchDownEvent)
        .Method("sendTouchUpEvent", &Self::SendTouchUpEvent)
        .Method("sendScrollEvent", &Self::SendScrollEvent)
        .Method("sendHoverEnterEvent", &Self::SendHoverEnterEvent)
        .Method("sendMoveEvent", &Self::SendMoveEvent)
        .Method("sendHoverExitEvent", &Self::SendHoverExitEvent)
        .Method("setBrowserSession", &Self::SetBrowserSession);
}

}  // namespace android_side
