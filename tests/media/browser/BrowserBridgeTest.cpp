// The app's wrappers of the web engine against its stand-in: each call reaches the Java method of
// its name with its arguments in order (a wrong name or type would be a NoSuchMethodError).
#include <gtest/gtest.h>

#include <algorithm>

#include "android/browser/BrowserRecords.h"
#include "engine/java/JavaException.h"
#include "tests/media/browser/BrowserTestSupport.h"

namespace corvalin {
namespace {

using android_side::BrowserPrompt;
using Kind = android_side::BrowserRequestKind;

class BrowserBridge : public testing::BrowserBridgeTest {};

TEST_F(BrowserBridge, ShutdownRuntimeCallsJavaOnlyOnceConfigured) {
    browser->ShutdownRuntime();  // the stand-in refuses an unconfigured shutdown: no call was made
    EXPECT_FALSE(Snap().configured);
    Configure();
    EXPECT_TRUE(browser->IsConfigured());
    browser->ShutdownRuntime();
    // A second shutdown goes through as well, making the count 2: the wrapper asks whether the
    // runtime was configured, not whether it was already shut down.
    browser->ShutdownRuntime();
    EXPECT_EQ(Snap().shutdownCalls, 2);
}

TEST_F(BrowserBridge, SessionsAndInputReachTheEngineAndItsCallbacksComeBack) {
    Configure();
    Settle();
    // The ready report has to precede any session callback, so it is checked at the front before
    // the first session starts.
    EXPECT_EQ(handler->calls.front(), "OnBrowserReady");
    browser->StartNewSessionAsync(1, "about:blank");
    // The session started last becomes the active one, here 2, even with an empty address.
    browser->StartNewSessionAsync(2, "");
    Settle();
    EXPECT_EQ(browser->GetActiveSessionId(), 2);
    // Session 1 is made active before 2 is killed, so the kill hits a session that is no longer
    // shown and 1 is still active afterwards.
    browser->SetActiveSessionId(1);
    browser->KillSession(2);
    Settle();
    EXPECT_EQ(browser->GetActiveSessionId(), 1);
    const auto& calls = handler->calls;
    // Searched for rather than compared by position, because the list holds other callbacks too,
    // such as the ready report.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnActiveSessionIdChanged 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnSessionKilled 2"), calls.end());
    browser->LoadUrl("about:blank");
    browser->Back();
    browser->Forward();
    GeckoInputInteractionWrapperObject input = browser->GetInputInteraction();
    input.SendTouchDownEvent(512, 256);
    input.SendTouchUpEvent(512, 256);
    input.SendScrollEvent(0, 0.2f);
    input.SendHoverEnterEvent(1, 2);
    input.SendMoveEvent(3, 4, true);
    input.SendHoverExitEvent(5, 6);
    Settle();
    std::vector<std::string> recorded = Snap().input;
    // Stops the test before the indexing below could run past the end. Hover and move have no
    // recorded text checked; they only have to find their Java methods without an error.
    ASSERT_GE(recorded.size(), 3u);
    EXPECT_EQ(recorded[0], "touchDown 512 256");
    EXPECT_EQ(recorded[1], "touchUp 512 256");
    // The two scroll values differ, as do the touch coordinates, so swapped arguments would show
    // in the text.
    EXPECT_EQ(recorded[2], "scroll 0 0.2");
    // A new wrapper for every fetch, around the engine's one object.
    EXPECT_TRUE(browser->GetInputInteraction().Inner() == input.Inner());
}

TEST_F(BrowserBridge, PromptAnswersPassTheirArgumentsInOrder) {
    Configure();
    Settle();
    browser->StartNewSessionAsync(1, "about:blank");
    Settle();
    auto& web = device.Browser();
    // Shows a prompt and settles before returning its id. Used as an argument below, it guarantees
    // that the request exists by the time its answer is sent.
    auto prompt = [&](Kind kind, std::vector<std::string> options = {}) {
        BrowserPrompt request;
        request.kind = kind;
        request.options = std::move(options);
        std::int32_t id = web.ShowPrompt(request);
        Settle();
        return id;
    };
    GeckoDelegateWrapperObject answers = browser->GetDelegateBridge();
    // Prompts and popups draw their ids from one sequence, so these six alerts bring the popup
    // that follows to id 7.
    for (int i = 0; i < 6; ++i) answers.SendAlertPromptDismissed(prompt(Kind::Alert));
    const std::int32_t popup = web.RequestPopup("about:blank");
    Settle();
    answers.SendPopupRequestComplete(popup, true);
    Settle();  // the allowed popup loads in the session; later prompts belong to that page
    // The chosen options are sent in another order than offered, and the answer must keep "c"
    // before "a".
    answers.SendChoicePromptCompleteManyChoices(prompt(Kind::Choice, {"a", "b", "c"}), {"c", "a"});
    answers.SendAuthPromptComplete(prompt(Kind::Auth), "user", "pass");
    answers.SendAuthPromptCompletePassOnly(prompt(Kind::Auth), "pass");
    answers.SendButtonPromptComplete(prompt(Kind::Button, {"OK", "Cancel"}), 1);
    answers.SendDateTimePromptComplete(prompt(Kind::DateTime), "2026-12-27");
    answers.SendFilePromptComplete(prompt(Kind::File), "file.txt");
    answers.SendColorPromptComplete(prompt(Kind::Color), "#ff0000");
    answers.SendChoicePromptComplete(prompt(Kind::Choice, {"x"}), "x");
    answers.SendTextPromptComplete(prompt(Kind::Text), "typed");
    answers.SendAlertPromptDismissed(prompt(Kind::Alert));
    answers.SendButtonPromptDismissed(prompt(Kind::Button, {"OK"}));
    answers.SendDateTimePromptDismissed(prompt(Kind::DateTime));
    answers.SendFilePromptDismissed(prompt(Kind::File));
    answers.SendColorPromptDismissed(prompt(Kind::Color));
    answers.SendAuthPromptDismissed(prompt(Kind::Auth));
    answers.SendChoicePromptDismissed(prompt(Kind::Choice, {"x"}));
    answers.SendTextPromptDismissed(prompt(Kind::Text));
    answers.SendPopupRequestDismissed(web.RequestPopup("about:blank"));
    // Leaves no entry among the answers: the size check below has no place for it, so the call
    // only has to succeed.
    answers.SendTextAndCloseInput("nowhere");

    struct Expected {
        Kind kind;
        bool dismissed;
        std::vector<std::string> values;
    };
    // In the order of the calls above, without the six opening alerts: ten completed requests,
    // then nine dismissed ones, whose values stay empty. Numbers and booleans are recorded as
    // text, so button 1 becomes "1" and the allowed popup "true".
    const std::vector<Expected> expected = {
        {Kind::Popup, false, {"true"}},       {Kind::Choice, false, {"c", "a"}},
        {Kind::Auth, false, {"user", "pass"}}, {Kind::Auth, false, {"pass"}},
        {Kind::Button, false, {"1"}},          {Kind::DateTime, false, {"2026-12-27"}},
        {Kind::File, false, {"file.txt"}},     {Kind::Color, false, {"#ff0000"}},
        {Kind::Choice, false, {"x"}},          {Kind::Text, false, {"typed"}},
        {Kind::Alert, true, {}},               {Kind::Button, true, {}},
        {Kind::DateTime, true, {}},            {Kind::File, true, {}},
        {Kind::Color, true, {}},               {Kind::Auth, true, {}},
        {Kind::Choice, true, {}},              {Kind::Text, true, {}},
        {Kind::Popup, true, {}},
    };
    std::vector<android_side::BrowserAnswer> got = Snap().answers;
    // 19 expected answers and the six alerts make 25. Asserted first, because the erase and the
    // loop rely on that length.
    ASSERT_EQ(got.size(), expected.size() + 6);
    got.erase(got.begin(), got.begin() + 6);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].dismissed, expected[i].dismissed) << i;
        EXPECT_EQ(got[i].values, expected[i].values) << i;
    }
    EXPECT_EQ(popup, 7);
    EXPECT_EQ(got[0].requestId, 7);
}

TEST_F(BrowserBridge, APromptLeftUnansweredIsDismissedByTheEngineWhenItsPageIsLeft) {
    Configure();
    browser->StartNewSessionAsync(1, "about:blank");
    Settle();
    BrowserPrompt alert;
    alert.kind = Kind::Alert;
    const std::int32_t id = device.Browser().ShowPrompt(alert);
    Settle();
    EXPECT_EQ(Snap().pendingRequests, std::vector<std::int32_t>{id});
    // Loading the same address still counts as leaving the page, which drops its open prompt.
    browser->LoadUrl("about:blank");
    Settle();
    EXPECT_TRUE(Snap().pendingRequests.empty());
    // The id is no longer pending, so a late answer is refused with a Java error that the wrapper
    // passes on.
    EXPECT_THROW(browser->GetDelegateBridge().SendAlertPromptDismissed(id), engine::java::JavaException);
}

TEST_F(BrowserBridge, WrapperCallsDoNotCatchJavaErrors) {
    // Unconfigured: the engine refuses sessions, and the error reaches the caller.
    EXPECT_THROW(browser->StartNewSessionAsync(1, "about:blank"), engine::java::JavaException);
    EXPECT_THROW(browser->GetDelegateBridge().SendPopupRequestComplete(7, true), engine::java::JavaException);
}

}  // namespace
}  // namespace corvalin
