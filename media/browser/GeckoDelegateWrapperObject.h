// The app's holder of the engine's answer object
// (com.corvalin.browser.wrappers.GeckoDelegateWrapperObject): answers to prompts and popup requests,
// and the text typed for the focused field. A dismissal passes the request id alone, a completion
// the id and then the answer. Errors of the Java calls reach the caller. Answers (a password among
// them) are passed on and never logged.
// Threads: main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"

namespace corvalin {

// Each answer to a request carries that request's id, which is what ties the two together. This
// class keeps no record of open requests, so an unknown or already answered id is passed to Java
// unchanged.
class GeckoDelegateWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.browser.wrappers.GeckoDelegateWrapperObject";

    // Creates a new Java object from JAVA_CLASS, whereas the constructor below wraps one that
    // already exists, as BrowserWrapperObject::GetDelegateBridge does.
    GeckoDelegateWrapperObject();
    explicit GeckoDelegateWrapperObject(engine::java::JavaObject inner) : _inner(std::move(inner)) {}

    const engine::java::JavaObject& Inner() const { return _inner; }

    // Takes no request id: the text is for the focused field, not for a numbered prompt.
    void SendTextAndCloseInput(const std::string& text) { _inner.Call("sendTextAndCloseInput", text); }
    // A refusal is popupAllowed = false, which is still a completion; SendPopupRequestDismissed
    // sends no decision at all.
    void SendPopupRequestComplete(std::int32_t requestId, bool popupAllowed) {
        _inner.Call("sendPopupRequestComplete", requestId, popupAllowed);
    }
    void SendPopupRequestDismissed(std::int32_t requestId) { Dismiss("sendPopupRequestDismissed", requestId); }

    void SendButtonPromptDismissed(std::int32_t requestId) { Dismiss("sendButtonPromptDismissed", requestId); }
    void SendButtonPromptComplete(std::int32_t requestId, std::int32_t buttonId) {
        _inner.Call("sendButtonPromptComplete", requestId, buttonId);
    }
    void SendDateTimePromptDismissed(std::int32_t requestId) { Dismiss("sendDateTimePromptDismissed", requestId); }
    // The text goes to Java as given, so its format is not checked on this side.
    void SendDateTimePromptComplete(std::int32_t requestId, const std::string& dateTime) {
        _inner.Call("sendDateTimePromptComplete", requestId, dateTime);
    }
    void SendFilePromptDismissed(std::int32_t requestId) { Dismiss("sendFilePromptDismissed", requestId); }
    void SendFilePromptComplete(std::int32_t requestId, const std::string& url) {
        _inner.Call("sendFilePromptComplete", requestId, url);
    }
    void SendColorPromptDismissed(std::int32_t requestId) { Dismiss("sendColorPromptDismissed", requestId); }
    void SendColorPromptComplete(std::int32_t requestId, const std::string& color) {
        _inner.Call("sendColorPromptComplete", requestId, color);
    }
    void SendAuthPromptDismissed(std::int32_t requestId) { Dismiss("sendAuthPromptDismissed", requestId); }
    void SendAuthPromptComplete(std::int32_t requestId, const std::string& userName, const std::string& password) {
        _inner.Call("sendAuthPromptComplete", requestId, userName, password);
    }
    // Sends two arguments where SendAuthPromptComplete sends three: no user name is passed, rather
    // than an empty one.
    void SendAuthPromptCompletePassOnly(std::int32_t requestId, const std::string& password) {
        _inner.Call("sendAuthPromptCompletePassOnly", requestId, password);
    }
    void SendChoicePromptDismissed(std::int32_t requestId) { Dismiss("sendChoicePromptDismissed", requestId); }
    void SendChoicePromptComplete(std::int32_t requestId, const std::string& choiceId) {
        _inner.Call("sendChoicePromptComplete", requestId, choiceId);
    }
    // Passes the whole list in one call under one id: with the choices "a" and "c" Java gets both
    // together, and an empty list is passed on too.
    void SendChoicePromptCompleteManyChoices(std::int32_t requestId, const std::vector<std::string>& choiceIds) {
        _inner.Call("sendChoicePromptCompleteManyChoices", requestId, choiceIds);
    }
    void SendTextPromptDismissed(std::int32_t requestId) { Dismiss("sendTextPromptDismissed", requestId); }
    void SendTextPromptComplete(std::int32_t requestId, const std::string& text) {
        _inner.Call("sendTextPromptComplete", requestId, text);
    }
    // An alert has no completion here; dismissing it is the only answer.
    void SendAlertPromptDismissed(std::int32_t requestId) { Dismiss("sendAlertPromptDismissed", requestId); }

private:
    // Shared form of the dismissals: the id is the sole argument, and method must be the exact
    // Java name, because it is only a string to the compiler.
    void Dismiss(const char* method, std::int32_t requestId) { _inner.Call(method, requestId); }

    engine::java::JavaObject _inner;
};

}  // namespace corvalin
