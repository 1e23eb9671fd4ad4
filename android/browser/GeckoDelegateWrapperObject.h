// Stand-in of com.corvalin.browser.wrappers.GeckoDelegateWrapperObject, through which the app
// answers the web engine's prompts and popup requests and puts typed text into the focused field.
// The engine hands out one such object (getDelegateBridge). Each answer names an open request of
// its own kind: an allowed popup opens its address in the session that asked, every answer is kept
// for the test face (BrowserSnapshot::answers). An answer to a request that is not open (never
// made, or answered already), of another kind, or naming a button or choice the prompt does not
// have is an IllegalArgumentException. An object made with the Java constructor is bound to no
// engine: every answer is an IllegalStateException.
// Threads: any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "android/browser/BrowserRecords.h"
#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class BrowserWrapperObject;

class GeckoDelegateWrapperObject : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.browser.wrappers.GeckoDelegateWrapperObject";

    explicit GeckoDelegateWrapperObject(std::weak_ptr<BrowserWrapperObject> browser = {})
        : HostObject(kClassName), _browser(std::move(browser)) {}

    void SendTextAndCloseInput(std::string text);
    void SendPopupRequestComplete(std::int32_t requestId, bool popupAllowed);
    void SendButtonPromptComplete(std::int32_t requestId, std::int32_t buttonId);
    void SendAuthPromptComplete(std::int32_t requestId, std::string userName, std::string password);
    void SendAuthPromptCompletePassOnly(std::int32_t requestId, std::string password);
    void SendChoicePromptCompleteManyChoices(std::int32_t requestId, std::vector<std::string> choiceIds);
    // The dismissals, and the completions whose answer is one String.
    template <BrowserRequestKind kind>
    void Dismiss(std::int32_t requestId) {
        Answer({requestId, kind, true, {}});
    }
    template <BrowserRequestKind kind>
    void CompleteWithText(std::int32_t requestId, std::string value) {
        Answer({requestId, kind, false, {std::move(value)}});
    }

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    void Answer(BrowserAnswer answer);

    std::weak_ptr<BrowserWrapperObject> _browser;
};

}  // namespace android_side
