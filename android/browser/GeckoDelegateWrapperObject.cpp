/*
 * Turns the Java-side answer calls into BrowserAnswer values and passes them to the browser, which
 * checks them against its open requests. The completions and dismissals all meet in the private
 * Answer; typed text takes its own path to SendText. The object keeps no request state, only a
 * weak reference to the browser, since the browser itself holds a shared pointer to its delegate
 * and a strong one back would keep both alive.
 */
#include "android/browser/GeckoDelegateWrapperObject.h"

#include "android/browser/BrowserWrapperObject.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using Kind = BrowserRequestKind;

void GeckoDelegateWrapperObject::SendTextAndCloseInput(std::string text) {
    // The locked pointer keeps the browser alive until the call returns, even if its last other
    // owner lets go meanwhile.
    auto browser = _browser.lock();
    if (!browser)
        throw engine::java::JavaException("java.lang.IllegalStateException", "the delegate bridge has no engine");
    browser->SendText(std::move(text));
}

void GeckoDelegateWrapperObject::SendPopupRequestComplete(std::int32_t requestId, bool popupAllowed) {
    // A refusal is still a completion: the third field stays false and the decision travels as
    // text, so refusing request 7 gives {7, Popup, false, {"false"}}.
    Answer({requestId, Kind::Popup, false, {popupAllowed ? "true" : "false"}});
}

void GeckoDelegateWrapperObject::SendButtonPromptComplete(std::int32_t requestId, std::int32_t buttonId) {
    Answer({requestId, Kind::Button, false, {std::to_string(buttonId)}});
}

void GeckoDelegateWrapperObject::SendAuthPromptComplete(std::int32_t requestId, std::string userName,
                                                        std::string password) {
    // Order matters here: user name first, password second.
    Answer({requestId, Kind::Auth, false, {std::move(userName), std::move(password)}});
}

void GeckoDelegateWrapperObject::SendAuthPromptCompletePassOnly(std::int32_t requestId, std::string password) {
    // One value instead of two is all that sets this apart from the answer with a user name.
    Answer({requestId, Kind::Auth, false, {std::move(password)}});
}

void GeckoDelegateWrapperObject::SendChoicePromptCompleteManyChoices(std::int32_t requestId,
                                                                     std::vector<std::string> choiceIds) {
    Answer({requestId, Kind::Choice, false, std::move(choiceIds)});
}

void GeckoDelegateWrapperObject::Answer(BrowserAnswer answer) {
    auto browser = _browser.lock();
    if (!browser)
        throw engine::java::JavaException("java.lang.IllegalStateException", "the delegate bridge has no engine");
    browser->Answer(std::move(answer));
}

void GeckoDelegateWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime) {
    using Self = GeckoDelegateWrapperObject;
    // The template argument fixes the request kind per Java name, so callers pass only an id and
    // perhaps a value. A single choice goes through CompleteWithText and arrives as a list of one
    // id, the same shape as the many-choices call with one entry.
    runtime.Register(kClassName)
        .Constructor([] { return std::make_shared<Self>(); })
        .Method("sendTextAndCloseInput", &Self::SendTextAndCloseInput)
        .Method("sendPopupRequestComplete", &Self::SendPopupRequestComplete)
        .Method("sendPopupRequestDismissed", &Self::Dismiss<Kind::Popup>)
        .Method("sendButtonPromptComplete", &Self::SendButtonPromptComplete)
        .Method("sendButtonPromptDismissed", &Self::Dismiss<Kind::Button>)
        .Method("sendDateTimePromptComplete", &Self::CompleteWithText<Kind::DateTime>)
        .Method("sendDateTimePromptDismissed", &Self::Dismiss<Kind::DateTime>)
        .Method("sendFilePromptComplete", &Self::CompleteWithText<Kind::File>)
        .Method("sendFilePromptDismissed", &Self::Dismiss<Kind::File>)
        .Method("sendColorPromptComplete", &Self::CompleteWithText<Kind::Color>)
        .Method("sendColorPromptDismissed", &Self::Dismiss<Kind::Color>)
        .Method("sendAuthPromptComplete", &Self::SendAuthPromptComplete)
        .Method("sendAuthPromptCompletePassOnly", &Self::SendAuthPromptCompletePassOnly)
        .Method("sendAuthPromptDismissed", &Self::Dismiss<Kind::Auth>)
        .Method("sendChoicePromptComplete", &Self::CompleteWithText<Kind::Choice>)
        .Method("sendChoicePromptCompleteManyChoices", &Self::SendChoicePromptCompleteManyChoices)
        .Method("sendChoicePromptDismissed", &Self::Dismiss<Kind::Choice>)
        .Method("sendTextPromptComplete", &Self::CompleteWithText<Kind::Text>)
        .Method("sendTextPromptDismissed", &Self::Dismiss<Kind::Text>)
        .Method("sendAlertPromptDismissed", &Self::Dismiss<Kind::Alert>);
}

}  // namespace android_side
