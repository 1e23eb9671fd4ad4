// The web engine's callback proxies (pooled carriers to the main thread) and the one-shot browser
// event listener.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/events/EventPipe.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/MainThread.h"
#include "media/browser/BrowserEventHandler.h"
#include "media/browser/BrowserLifecycleWrapperProxy.h"
#include "media/browser/GeckoEventHandlerWrapperProxy.h"
#include "media/browser/GeckoSessionListenerWrapperProxy.h"
#include "tests/media/browser/BrowserTestSupport.h"

namespace corvalin {
namespace {

using engine::java::JavaObject;
using testing::PageHandler;

// Calls the callback proxies from a second thread, as the engine would, then runs a frame and
// checks what reached the handler on the main thread. A callback without a result waits in a
// carrier taken from its proxy's pool until that frame, and the carrier then returns to the pool.
// OnLoadRequest is answered at once on the calling thread, because the caller needs its result.
// The event listener tests at the end need neither thread nor frame: they post events and look at
// the count right after.
class BrowserCallbacksTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // One handler serves all three proxies, so its single list of calls also shows the order
        // between them.
        handler = std::make_shared<PageHandler>();
        pages = std::make_shared<GeckoEventHandlerWrapperProxy>(handler);
        sessions = std::make_shared<GeckoSessionListenerWrapperProxy>(handler);
        lifecycle = std::make_shared<BrowserLifecycleWrapperProxy>(handler);
    }
    // Runs `calls` on a thread of its own, as the engine does, and waits for it.
    template <typename Calls>
    void FromJava(Calls calls) {
        // Capturing by reference is sound because the join ends the thread before this function
        // returns. The join also means that everything is queued, and values written on the thread
        // can be read, once FromJava is back.
        std::thread java([&] { calls(); });
        java.join();
    }
    JavaObject Java(const std::shared_ptr<engine::java::JavaProxy>& proxy) {
        return JavaObject::Wrap(proxy, device.Runtime());
    }

    android_side::Device device;
    std::shared_ptr<PageHandler> handler;
    std::shared_ptr<GeckoEventHandlerWrapperProxy> pages;
    std::shared_ptr<GeckoSessionListenerWrapperProxy> sessions;
    std::shared_ptr<BrowserLifecycleWrapperProxy> lifecycle;
};

// UpdaterCount is the number of carriers made, PooledUpdaters those lying idle and
// BusyUpdaterCount those waiting for the main thread. The pool starts with 64, so the 65th call
// finds it empty and adds one.
TEST_F(BrowserCallbacksTest, SixtyFiveCallbacksBeforeADrainGrowThePoolByOneAndKeepTheirOwnValues) {
    EXPECT_EQ(pages->UpdaterCount(), 64);
    EXPECT_EQ(pages->PooledUpdaters(), 64u);
    FromJava([&] {
        JavaObject java = Java(pages);
        // Every call carries a different i, so a carrier reused before its drain would show up as
        // a lost or repeated value.
        for (int i = 0; i < 65; ++i) java.Call("OnProgressChange", 3, i);
        java.Call("ShowKeyboard");
        java.Call("HideKeyboard");
        EXPECT_FALSE(java.Call<bool>("OnLoadRequest", std::string("https://refused/"), std::string(), 1, false));
    });
    EXPECT_EQ(pages->UpdaterCount(), 65);
    EXPECT_EQ(pages->BusyUpdaterCount(), 65);  // the keyboard and the load request took none
    EXPECT_TRUE(handler->calls.empty());
    Frames(1);
    EXPECT_EQ(pages->BusyUpdaterCount(), 0);
    // The extra carrier stays in the pool after the drain; the pool does not shrink back to 64.
    EXPECT_EQ(pages->PooledUpdaters(), 65u);
    EXPECT_EQ(pages->UpdaterCount(), 65);
    // 65 progress reports and two keyboard calls make 67; the refused load request is not recorded
    // in the list.
    ASSERT_EQ(handler->calls.size(), 67u);
    for (int i = 0; i < 65; ++i) EXPECT_EQ(handler->calls[static_cast<std::size_t>(i)], "OnProgressChange 3 " + std::to_string(i));
    EXPECT_EQ(handler->calls[65], "ShowKeyboard");
    EXPECT_EQ(handler->calls[66], "HideKeyboard");
    EXPECT_TRUE(handler->allOnMain);
}

TEST_F(BrowserCallbacksTest, EachCallbackReachesItsHandlerOperationOnTheMainThread) {
    std::thread::id javaThread;
    FromJava([&] {
        javaThread = std::this_thread::get_id();
        JavaObject java = Java(pages);
        java.Call("OnLocationChange", std::string("https://a/"));
        java.Call("SetCanGoForward", true);
        java.Call("SetCanGoBack", false);
        java.Call("OnPageStop", true);
        // An empty optional is passed as a missing address, and the handler's entry then ends
        // after the name and a space.
        java.Call("OnPageStart", std::optional<std::string>());
        java.Call("SetInsecureConnection", true);
        java.Call("SetFullscreen", false);
        java.Call("SetPageTitle", std::string("Title"));
        java.Call("OnMediaAdd", JavaObject());
        java.Call("OnMediaRemove", JavaObject());
        java.Call("OnTrackerBlocked", std::string("https://t/"), 4);
        java.Call("UpdateSelection", 1, 2, -1, -1);
        java.Call("ShowPopupRequest", std::string("https://p/"), 7);
        EXPECT_TRUE(java.Call<bool>("OnLoadRequest", std::string("https://allowed/"), std::string(), 1, false));
        // Prompts are accepted and go nowhere, a password among their arguments.
        java.Call("ShowAlertPrompt", std::string("t"), std::string("m"), 1, false, std::string(), false);
        java.Call("ShowAuthPrompt", std::string("t"), std::string("m"), 0, std::string("u"), 0, std::string("user"),
                  std::string("secret"), 2, false, std::string(), false);
        JavaObject sessionsJava = Java(sessions);
        sessionsJava.Call("OnActiveSessionIdChanged", 2);
        sessionsJava.Call("OnSessionKilled", 1);
        Java(lifecycle).Call("onBrowserReady");
    });
    EXPECT_EQ(handler->loadRequestThread, javaThread);
    // The thirteen calls from OnLocationChange to ShowPopupRequest each hold a carrier. The load
    // request and both prompts take none, and the session and lifecycle callbacks do not count
    // towards this proxy.
    EXPECT_EQ(pages->BusyUpdaterCount(), 13);
    Frames(1);
    EXPECT_EQ(handler->calls,
              (std::vector<std::string>{"OnLocationChange https://a/", "SetCanGoForward 1", "SetCanGoBack 0",
                                        "OnPageStop 1", "OnPageStart ", "SetInsecureConnection 1", "SetFullscreen 0",
                                        "SetPageTitle Title", "OnMediaAdd null", "OnMediaRemove",
                                        "OnTrackerBlocked https://t/ 4", "UpdateSelection 1 2 -1 -1",
                                        "ShowPopupRequest https://p/ 7", "OnActiveSessionIdChanged 2",
                                        "OnSessionKilled 1", "OnBrowserReady"}));
    EXPECT_TRUE(handler->allOnMain);
    EXPECT_EQ(pages->BusyUpdaterCount(), 0);
    // The session proxy has a smaller pool of its own: both carriers used here are back among its
    // four.
    EXPECT_EQ(sessions->PooledUpdaters(), 4u);
}

TEST_F(BrowserCallbacksTest, AnAlertPromptQueuesNothing) {
    FromJava([&] { Java(pages).Call("ShowAlertPrompt", std::string("t"), std::string("m"), 1, false, std::string(), false); });
    EXPECT_EQ(pages->BusyUpdaterCount(), 0);
    Frames(1);
    EXPECT_TRUE(handler->calls.empty());
}

TEST_F(BrowserCallbacksTest, AnUpdaterGoesBackToItsPoolWhenItsHandlerThrows) {
    handler->throwOnTitle = true;
    FromJava([&] { Java(pages).Call("SetPageTitle", std::string("boom")); });
    // The title is only queued so far; the handler throws during the frame below, not on the
    // calling thread.
    EXPECT_EQ(pages->BusyUpdaterCount(), 1);
    Frames(1);
    EXPECT_EQ(pages->BusyUpdaterCount(), 0);
    // All 64 are idle again. A carrier lost to the exception would leave 63 and shrink the pool
    // with each failing handler.
    EXPECT_EQ(pages->PooledUpdaters(), 64u);
}

TEST_F(BrowserCallbacksTest, SessionPoolGrowsByOneWhenFoundEmpty) {
    FromJava([&] {
        // Each pass wraps the proxy anew, but the pool belongs to the proxy, so the five calls add
        // up and the fifth finds the four carriers taken.
        for (int i = 0; i < 5; ++i) Java(sessions).Call("OnSessionKilled", i);
    });
    Frames(1);
    EXPECT_EQ(sessions->PooledUpdaters(), 5u);
    EXPECT_EQ(handler->calls.back(), "OnSessionKilled 4");
}

// ---- BrowserEventHandler ----

struct EventCase {
    // The event types the listener accepts; an event outside the mask never fires it.
    BrowserEventType mask;
    // Compared with the event's parameter only for page loads and session kills.
    std::int32_t session;
    BrowserEvent event;
    bool fires;
};

TEST_F(BrowserCallbacksTest, BrowserEventHandlerFiresOnceForWhatItsMaskAndSessionAdmit) {
    using T = BrowserEventType;
    // Tab events pass on their type alone, so OpenNewTab 9 fires a listener for session 3, while
    // PageLoaded 2 does not. The two arrow events are turned down even under All.
    const std::vector<EventCase> cases = {
        {T::OnSessionKilled, 5, {T::OnSessionKilled, 4}, false},
        {T::OnSessionKilled, 5, {T::OnSessionKilled, 5}, true},
        {T::OnSessionKilled, 5, {T::SwitchTab, 0}, false},
        {T::All, 3, {T::SwitchTab, 0}, true},
        {T::All, 3, {T::OpenNewTab, 9}, true},
        {T::All, 3, {T::Close, 0}, true},
        {T::All, 3, {T::CloseAllTabs, 0}, true},
        {T::All, 3, {T::PageLoaded, 2}, false},
        {T::All, 3, {T::PageLoaded, 3}, true},
        {T::All, 3, {T::OnSessionKilled, 3}, true},
        {T::All, 3, {T::BackArrow, 0}, false},
        {T::All, 3, {T::ForwardArrow, 0}, false},
        {T::None, 3, {T::SwitchTab, 0}, false},
    };
    for (const EventCase& c : cases) {
        int fired = 0;
        auto listener = BrowserEventHandler::CreateAndRegister([&] { ++fired; }, c.session, c.mask);
        // Post delivers before it returns, so the count can be checked without running a frame.
        EventPipe::Post(c.event);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << static_cast<int>(c.event.Type) << " " << c.event.Parameter;
        EventPipe::Post(c.event);  // fired once at most: unregistered after firing
        EXPECT_EQ(fired, c.fires ? 1 : 0);
        // A listener that did not fire is still registered and refers to this pass's counter, so
        // it must go before the counter does. For one that has fired, this second removal must do
        // no harm.
        listener->Unregister();
    }
}

TEST_F(BrowserCallbacksTest, AFiredHandlerKeepsItselfOnlyWhileRegistered) {
    int fired = 0;
    // The returned shared pointer is gone at the end of this statement, which leaves the
    // registration as the only owner.
    std::weak_ptr<BrowserEventHandler> weak =
        BrowserEventHandler::CreateAndRegister([&] { ++fired; }, 5, BrowserEventType::OnSessionKilled);
    EventPipe::Post(BrowserEvent{BrowserEventType::OnSessionKilled, 4});
    EXPECT_FALSE(weak.expired());  // still waiting, kept by its registration
    EventPipe::Post(BrowserEvent{BrowserEventType::OnSessionKilled, 5});
    EXPECT_EQ(fired, 1);
    // Firing removed the registration and with it the last owner, so the listener is already
    // destroyed when Post returns.
    EXPECT_TRUE(weak.expired());
    EventPipe::Post(BrowserEvent{BrowserEventType::OnSessionKilled, 5});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace corvalin
