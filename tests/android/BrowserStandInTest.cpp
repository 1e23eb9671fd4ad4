// The web-engine stand-in: configuration and the page texture, sessions loading pages from a
// loopback server with the callbacks the app relies on, history, input, popups and prompts
// answered through the delegate, and the shutdown.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "android/Device.h"
#include "android/browser/GeckoDelegateWrapperObject.h"
#include "android/browser/GeckoInputInteractionWrapperObject.h"
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "tests/android/StandInTestSupport.h"
#include "tests/support/NetTestSupport.h"

namespace android_side {
namespace {

using engine::java::JavaException;
using engine::java::JavaObject;
using testing::RecordingProxy;
using Calls = std::vector<std::string>;
using Kind = BrowserRequestKind;

// A space goes in only when there is text already, so {"SetPageTitle", ""} gives "SetPageTitle "
// with a trailing space, while an empty first part leaves no leading one.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}
std::string Flag(bool value) { return value ? "true" : "false"; }
// A Java null is recorded as the word null, as in the request of a load that no page triggered.
std::string Text(const std::optional<std::string>& value) { return value ? *value : "null"; }

// The app's page-callback proxy: records every callback the engine makes, as "Name arg arg".
class EventHandler : public RecordingProxy {
public:
    // Each callback is registered with the parameter types of its Java method and turned into one
    // line of text, so tests can compare whole sequences. The loops capture the name by value; it
    // points to a literal, which outlives the handlers.
    EventHandler() : RecordingProxy(BrowserWrapperObject::kEventHandlerInterface) {
        for (const char* name : {"OnLocationChange", "OnPageStart", "SetPageTitle"}) {
            On(name, [this, name](std::string text) { Record(Join({name, text})); });
        }
        for (const char* name : {"SetCanGoForward", "SetCanGoBack", "OnPageStop", "SetInsecureConnection"}) {
            On(name, [this, name](bool flag) { Record(Join({name, Flag(flag)})); });
        }
        for (const char* name : {"ShowKeyboard", "HideKeyboard"}) {
            On(name, [this, name] { Record(name); });
        }
        On("OnProgressChange", [this](std::int32_t session, std::int32_t percent) {
            Record(Join({"OnProgressChange", std::to_string(session), std::to_string(percent)}));
        });
        // The only page callback here with an answer: the returned flag decides whether the load
        // goes ahead. It is recorded first, so a refused load shows up in the list too.
        On("OnLoadRequest", [this](std::optional<std::string> uri, std::optional<std::string> trigger,
                                   std::int32_t target, bool redirect) {
            Record(Join({"OnLoadRequest", Text(uri), Text(trigger), std::to_string(target), Flag(redirect)}));
            return allowLoads.load();
        });
        On("UpdateSelection", [this](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
            Record(
                Join({"UpdateSelection", std::to_string(a), std::to_string(b), std::to_string(c), std::to_string(d)}));
        });
        On("ShowPopupRequest", [this](std::string url, std::int32_t id) {
            Record(Join({"ShowPopupRequest", url, std::to_string(id)}));
        });
        RegisterPrompts();
    }

    // The calls after the first `from` ones.
    std::vector<std::string> Since(std::size_t from) const {
        // The minimum turns a mark beyond the end into an empty result instead of an iterator past
        // the vector.
        std::vector<std::string> all = RecordingProxy::Calls();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // Written by the test and read in the callback, which runs on another thread, hence atomic.
    std::atomic<bool> allowLoads{true};

private:
    // The extra text brings its own leading space, so prompts without any end right after the id.
    void Prompt(const std::string& name, const std::string& title, std::int32_t id, const std::string& extra = "") {
        Record(Join({name, title, std::to_string(id)}) + extra);
    }
    // The unnamed parameters keep the full Java signatures but are left out of the record. Only
    // the title, the id and, for some kinds, one detail are kept: the number of buttons, the
    // preset value or the ids of the choices.
    void RegisterPrompts() {
        using S = std::string;
        using Strings = std::vector<std::string>;
        using I = std::int32_t;
        On("ShowButtonPrompt", [this](S title, S, Strings buttons, I id, bool, S, bool) {
            Prompt("ShowButtonPrompt", title, id, " " + std::to_string(buttons.size()));
        });
        On("ShowDateTimePrompt",
           [this](S title, I, S value, S, S, I id) { Prompt("ShowDateTimePrompt", title, id, " " + value); });
        On("ShowFilePrompt", [this](S title, I, Strings, I id) { Prompt("ShowFilePrompt", title, id); });
        On("ShowColorPrompt", [this](S title, S value, I id) { Prompt("ShowColorPrompt", title, id, " " + value); });
        On("ShowAuthPrompt",
           [this](S title, S, I, S, I, S, S, I id, bool, S, bool) { Prompt("ShowAuthPrompt", title, id); });
        // The choices arrive as Java objects; reading "id" from each checks the field the app
        // reads. Choices a and b give " a b".
        On("ShowChoicePrompt", [this](S title, S, I, std::vector<JavaObject> choices, I id) {
            std::string ids;
            for (const JavaObject& choice : choices) ids += " " + choice.Get<std::string>("id");
            Prompt("ShowChoicePrompt", title, id, ids);
        });
        On("ShowAlertPrompt", [this](S title, S, I id, bool, S, bool) { Prompt("ShowAlertPrompt", title, id); });
        On("ShowTextPrompt", [this](S title, S, S, I id, bool, S, bool) { Prompt("ShowTextPrompt", title, id); });
    }
};

// Records the methods of the simpler interfaces, which take one id or nothing. A method is
// recorded after WithId or Plain has registered it; both return the recorder, so registrations can
// be chained.
class Recorder : public RecordingProxy {
public:
    explicit Recorder(std::string interfaceName) : RecordingProxy(std::move(interfaceName)) {}
    using JavaProxy::On;
    Recorder& WithId(const std::string& method) {
        On(method, [this, method](std::int32_t id) { Record(method + " " + std::to_string(id)); });
        return *this;
    }
    Recorder& Plain(const std::string& method) {
        On(method, [this, method] { Record(method); });
        return *this;
    }
};

// Puts one link on each row and numbers them from 0, so the row a touch hits can be read from the
// address it opens.
std::string Links(int count) {
    std::string html = "<title>Long</title>";
    for (int i = 0; i < count; ++i) html += "<a href='/item/" + std::to_string(i) + "'>item</a>\n";
    return html;
}

// Gives each test a device, a loopback HTTP server with four pages and one recording proxy for
// each listener of the engine. The server runs on its own thread from SetUp to TearDown. A test
// calls Configure first, then acts through the Java objects and compares recorded callbacks or a
// snapshot.
class BrowserStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MarkMainThread();
        // Three rows can be touched on this page: the link to /second, the popup link and the
        // field "q". The link inside the comment and the hidden input must not take a row, or the
        // touches at heights 20, 60 and 100 would hit something else.
        Serve("/first",
              "<html><head><title>First page</title></head><body><!-- <a href='/hidden'> -->"
              "<a href=\"/second\">Next</a> <a href='/popup' target=_blank>Pop</a> <input name=q type=text>"
              "<input type=hidden name=token></body></html>");
        // The title has upper-case tags, surrounding white space and an entity, and must come out
        // as "Second & last". The script holds a link that is only text, and the real link has no
        // quotes.
        Serve("/second",
              "<TITLE>\n Second &amp; last </TITLE><script>var a = '<a href=/x>';</script><a href=first>1</a>");
        Serve("/popup", "<title>Popup</title>");
        Serve("/long", Links(30));
        // The system picks a free port, so tests running side by side do not collide. Binding
        // happens here, before the thread starts, so the port is known to U at once.
        port = server.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped, hence the thread. The wait after it keeps
        // page loads, and the stop in TearDown, from coming before the server runs.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sessions->WithId("OnActiveSessionIdChanged").WithId("OnSessionKilled");
        lifecycle->Plain("onBrowserReady");
        texture->WithId("ready").Plain("recycle");
    }
    void TearDown() override {
        // Stopping makes the listening call return, which lets the join end. Destroying a thread
        // that is still joinable would end the process.
        server.stop();
        serverThread.join();
    }

    // The page text is copied into the handler, which runs on the server's threads long after this
    // call has returned.
    void Serve(const std::string& path, std::string html) {
        server.Get(path,
                   [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
    }
    std::string U(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // The page is 1024 x 512, which the scroll numbers build on, and "about:blank" is what a
    // session started without an address opens. The order of the listeners matters: the
    // configuration test shows swapped ones refused.
    JavaObject Configure() {
        JavaObject browser(BrowserWrapperObject::kClassName);
        browser.Call("initConfiguration", 1024, 512, "about:blank", "BROWSER_DISPLAY", handler, sessions, lifecycle,
                     pool, texture);
        return browser;
    }
    // Several tests take a snapshot right after a call, without WaitIdle, and expect the call's
    // effect in it. They rely on a snapshot that comes after the work asked for before it.
    BrowserSnapshot Snap() { return device.Browser().Snapshot(); }
    // Down and up at the same point make a click; the scroll test shows that a release on another
    // row does not.
    static void Tap(const JavaObject& input, float x, float y) {
        input.Call("sendTouchDownEvent", x, y);
        input.Call("sendTouchUpEvent", x, y);
    }
    // The callbacks of one committed load of `url` for the displayed `session`.
    Calls Commit(int session, const std::string& url, const std::string& title, bool back, bool forward) {
        // Starts at the commit, so a new load and a step back can each put their own opening
        // callbacks in front. The connection counts as insecure because the loopback pages use
        // plain HTTP.
        return {"OnLocationChange " + url,
                "SetCanGoBack " + Flag(back),
                "SetCanGoForward " + Flag(forward),
                "SetInsecureConnection true",
                "SetPageTitle " + title,
                "OnProgressChange " + std::to_string(session) + " 100",
                "OnPageStop true"};
    }

    // Declared first, so it is built before the proxies and the pool below and destroyed after
    // them.
    Device device;
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::shared_ptr<EventHandler> handler = std::make_shared<EventHandler>();
    std::shared_ptr<Recorder> sessions = std::make_shared<Recorder>(BrowserWrapperObject::kSessionListenerInterface);
    std::shared_ptr<Recorder> lifecycle = std::make_shared<Recorder>(BrowserWrapperObject::kLifecycleInterface);
    std::shared_ptr<Recorder> texture =
        std::make_shared<Recorder>(ExternalTexturesPoolWrapperObject::kListenerInterface);
    JavaObject pool{ExternalTexturesPoolWrapperObject::kClassName};
};

// Gives the class name of the Java exception the call throws. A call that returns gives "no
// error", so a missing exception fails the comparison with readable text; other C++ exceptions
// pass through to the test framework.
std::string JavaErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const JavaException& e) {
        return e.JavaClassName();
    }
    return "no error";
}

TEST_F(BrowserStandInTest, ConfigurationAnnouncesThePageTextureAndReadinessOnTheEnginesThread) {
    JavaObject browser(BrowserWrapperObject::kClassName);
    const std::string state = "java.lang.IllegalStateException", argument = "java.lang.IllegalArgumentException";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string error;
    };
    // None of these calls may leave a trace: the snapshot after the loop is still unconfigured,
    // and the same object is then configured properly. Wrong objects or sizes are bad arguments,
    // but leaving one argument out matches no Java method at all, so the error is a different one.
    const std::vector<Case> early = {
        {"session before configuration", [&] { browser.Call("startNewSessionAsync", 1, "about:blank"); }, state},
        {"shutdown before configuration", [&] { browser.Call("shutdownRuntime"); }, state},
        {"proxies swapped",
         [&] { browser.Call("initConfiguration", 1024, 512, "", "id", sessions, handler, lifecycle, pool, texture); },
         argument},
        {"no pool",
         [&] {
             browser.Call("initConfiguration", 1024, 512, "", "id", handler, sessions, lifecycle, texture, texture);
         },
         argument},
        {"no page size",
         [&] { browser.Call("initConfiguration", 0, 512, "", "id", handler, sessions, lifecycle, pool, texture); },
         argument},
        {"argument missing",
         [&] { browser.Call("initConfiguration", 1024, 512, "", handler, sessions, lifecycle, pool, texture); },
         "java.lang.NoSuchMethodError"},
    };
    for (const Case& c : early) EXPECT_EQ(JavaErrorOf(c.call), c.error) << c.what;
    EXPECT_FALSE(Snap().configured);

    browser.Call("initConfiguration", 1024, 512, "about:blank", "BROWSER_DISPLAY", handler, sessions, lifecycle, pool,
                 texture);
    BrowserSnapshot snap = Snap();
    ASSERT_GT(snap.textureId, 0);
    // The listener must hear the same id that the snapshot reports, and hear it once.
    EXPECT_EQ(texture->Calls(), Calls{"ready " + std::to_string(snap.textureId)});
    EXPECT_EQ(lifecycle->Calls(), Calls{"onBrowserReady"});
    EXPECT_TRUE(texture->AllOffMainThread());
    EXPECT_TRUE(lifecycle->AllOffMainThread());
    EXPECT_EQ(snap.width, 1024);
    EXPECT_EQ(snap.textureBridgeId, "BROWSER_DISPLAY");
    // -1 stands for no active session; configuring alone starts none.
    EXPECT_EQ(browser.Call<std::int32_t>("getActiveSessionId"), -1);
    // Configuring works once per object. The arguments are valid this time, so the error is about
    // the state.
    EXPECT_EQ(JavaErrorOf([&] {
                  browser.Call("initConfiguration", 1024, 512, "", "id", handler, sessions, lifecycle, pool, texture);
              }),
              state);
}

TEST_F(BrowserStandInTest, ANewSessionLoadsItsPageWithTheCallbacksInOrder) {
    JavaObject browser = Configure();
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();

    EXPECT_EQ(sessions->Calls(), Calls{"OnActiveSessionIdChanged 1"});
    // The opening of a new load: the request with no triggering page and target 1 (a popup's load
    // has 2), the page start, then progress 10. Commit adds the rest up to progress 100.
    Calls expected = {"OnLoadRequest " + U("/first") + " null 1 false", "OnPageStart " + U("/first"),
                      "OnProgressChange 1 10"};
    for (std::string call : Commit(1, U("/first"), "First page", false, false)) expected.push_back(call);
    EXPECT_EQ(handler->Calls(), expected);
    EXPECT_TRUE(handler->AllOffMainThread());
    EXPECT_TRUE(sessions->AllOffMainThread());
    EXPECT_EQ(browser.Call<std::int32_t>("getActiveSessionId"), 1);

    // A session started without an address opens the configured one.
    browser.Call("startNewSessionAsync", 2, std::optional<std::string>());
    BrowserSnapshot snap = Snap();
    // The first session keeps its page while the second one is displayed.
    EXPECT_EQ(snap.sessions[1].title, "First page");
    EXPECT_EQ(snap.sessions[2].url, "about:blank");
    EXPECT_EQ(snap.displayedSession, 2);
}

TEST_F(BrowserStandInTest, LinksBackAndForwardWalkTheSessionsHistory) {
    JavaObject browser = Configure();
    JavaObject input = browser.Call<JavaObject>("getInputInteraction");
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();

    // The mark is taken after WaitIdle; otherwise late callbacks of the first load would be
    // counted as the click's.
    std::size_t mark = handler->Count();
    Tap(input, 512, 20);  // the first row: the link to /second
    device.Browser().WaitIdle();
    // The second address is the page that held the link, where a load started by the app has null.
    EXPECT_EQ(handler->Since(mark).at(0), "OnLoadRequest " + U("/second") + " " + U("/first") + " 1 false");
    EXPECT_EQ(Snap().sessions[1].title, "Second & last");

    mark = handler->Count();
    browser.Call("back");
    device.Browser().WaitIdle();
    // Stepping back also leaves out the progress 10 callback. Back is now false and forward true,
    // since /first is entry 0 and /second lies ahead of it.
    Calls back = {"OnPageStart " + U("/first")};
    for (std::string call : Commit(1, U("/first"), "First page", false, true)) back.push_back(call);
    EXPECT_EQ(handler->Since(mark), back);  // no load request: the stored page comes back

    mark = handler->Count();
    browser.Call("back");  // nothing before the first page
    device.Browser().WaitIdle();
    EXPECT_EQ(handler->Count(), mark);

    // The history is /first, /second at index 0. Forward goes to 1 and back to 0, so the new load
    // replaces everything after /first and lands at index 1.
    browser.Call("forward");
    browser.Call("back");
    browser.Call("loadUrl", U("/missing"));  // the server's own 404 page is a page too
    BrowserSnapshot snap = Snap();
    EXPECT_EQ(snap.sessions[1].history, (Calls{U("/first"), U("/missing")}));  // forward entries dropped
    EXPECT_EQ(snap.sessions[1].historyIndex, 1);
    EXPECT_EQ(handler->Calls().back(), "OnPageStop true");
}

TEST_F(BrowserStandInTest, OnlyTheDisplayedSessionReportsItsPages) {
    JavaObject browser = Configure();
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();
    // A held load starts and reports progress 10 but does not commit until it is released.
    // WaitIdle does not wait for held loads, so the test can look at session 2 while it is still
    // loading.
    device.Browser().SetHoldLoads(true);
    browser.Call("startNewSessionAsync", 2, U("/second"));
    device.Browser().WaitIdle();
    EXPECT_TRUE(Snap().sessions[2].loading);
    EXPECT_EQ(handler->Calls().back(), "OnProgressChange 2 10");

    std::size_t mark = handler->Count();
    browser.Call("setActiveSessionId", 1);
    // Holding is switched off before the release; session 2 then commits while session 1 is
    // displayed.
    device.Browser().SetHoldLoads(false);
    device.Browser().ReleaseLoads();  // session 2 commits in the background
    device.Browser().WaitIdle();
    // Switching reports the state of the newly displayed page: address, history flags, security
    // and title, without page start, progress or stop. Nothing from session 2's commit may appear,
    // so its title is checked in the snapshot.
    EXPECT_EQ(handler->Since(mark),
              (Calls{"OnLocationChange " + U("/first"), "SetCanGoBack false", "SetCanGoForward false",
                     "SetInsecureConnection true", "SetPageTitle First page"}));
    EXPECT_EQ(Snap().sessions[2].title, "Second & last");

    browser.Call("setActiveSessionId", 2);
    device.Browser().WaitIdle();
    // The title that arrived in the background is reported once the session is displayed.
    EXPECT_EQ(handler->Calls().back(), "SetPageTitle Second & last");
    // Starting a session makes it active as well: the first two entries come from the starts, the
    // last two from setActiveSessionId.
    EXPECT_EQ(sessions->Calls(), (Calls{"OnActiveSessionIdChanged 1", "OnActiveSessionIdChanged 2",
                                        "OnActiveSessionIdChanged 1", "OnActiveSessionIdChanged 2"}));

    browser.Call("killSession", 2);
    browser.Call("killSession", 2);  // asked again before the report: done once
    device.Browser().WaitIdle();
    EXPECT_EQ(sessions->Calls().back(), "OnSessionKilled 2");
    // Four activations and one kill. Killing the displayed session therefore reports no new active
    // session, and the active id falls back to -1.
    EXPECT_EQ(sessions->Count(), 5u);
    EXPECT_EQ(browser.Call<std::int32_t>("getActiveSessionId"), -1);
    // Three ids are refused as arguments: a killed session, one that was never started, and one
    // already in use.
    EXPECT_EQ(JavaErrorOf([&] { browser.Call("setActiveSessionId", 2); }), "java.lang.IllegalArgumentException");
    EXPECT_EQ(JavaErrorOf([&] { browser.Call("killSession", 7); }), "java.lang.IllegalArgumentException");
    EXPECT_EQ(JavaErrorOf([&] { browser.Call("startNewSessionAsync", 1, "about:blank"); }),
              "java.lang.IllegalArgumentException");  // session 1 lives
    EXPECT_EQ(Snap().killed, std::vector<std::int32_t>{2});
}

TEST_F(BrowserStandInTest, ARefusedLoadRequestLoadsNothing) {
    JavaObject browser = Configure();
    // Set before the session starts, because the engine asks on its own thread and could otherwise
    // read the old value.
    handler->allowLoads = false;
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();
    EXPECT_EQ(handler->Calls(), Calls{"OnLoadRequest " + U("/first") + " null 1 false"});
    // The session itself exists, but a refused address does not enter its history.
    EXPECT_TRUE(Snap().sessions[1].history.empty());
}

TEST_F(BrowserStandInTest, ScrollStepsMoveTheViewAndTouchesHitTheRowsUnderIt) {
    JavaObject browser = Configure();
    JavaObject input = browser.Call<JavaObject>("getInputInteraction");
    browser.Call("startNewSessionAsync", 1, U("/long"));  // 30 rows of 40 px: 688 px to scroll
    device.Browser().WaitIdle();
    struct Step {
        float x, y;
        float scrollY;
    };
    // A step is a share of the page height with the sign turned round: -0.2 * 512 moves the view
    // down by 102.4. A horizontal step changes nothing. From 102.4 a step of 1.0 would give -409.6
    // and stops at 0; -5.0 would give 2560 and stops at 688.
    const std::vector<Step> steps = {{0, -0.2f, 102.4f}, {0, -0.2f, 204.8f}, {0.2f, 0, 204.8f},
                                     {0, 0.2f, 102.4f},  {0, 1.0f, 0},       {0, -5.0f, 688}};
    for (const Step& step : steps) {
        input.Call("sendScrollEvent", step.x, step.y);
        // The tolerance covers float rounding, since 0.2 has no exact binary value.
        EXPECT_NEAR(Snap().sessions[1].scrollY, step.scrollY, 0.01) << step.x << " " << step.y;
    }
    // With the view at 688 the touch goes down at 698, in row 17 (680 to 719), and comes up at
    // 738, in row 18.
    input.Call("sendTouchDownEvent", 512.0f, 10.0f);
    input.Call("sendTouchUpEvent", 512.0f, 50.0f);  // dragged onto the next row: no click
    input.Call("sendHoverEnterEvent", 1.0f, 2.0f);
    EXPECT_EQ(Snap().sessions[1].url, U("/long"));
    // 708 / 40 is 17.7, so the touch hits row 17, counted from 0.
    Tap(input, 512, 20);  // 688 + 20 = row 17
    BrowserSnapshot snap = Snap();
    EXPECT_EQ(snap.sessions[1].url, U("/item/17"));
    // A new page starts at the top, whatever the scroll position of the one before.
    EXPECT_EQ(snap.sessions[1].scrollY, 0);
    // The log holds every event in order, those without effect too: six scrolls at 0 to 5, the
    // touch down at 6, the touch up at 7 and the hover at 8.
    EXPECT_EQ(snap.input.at(0), "scroll 0 -0.2");
    EXPECT_EQ(snap.input.at(7), "touchUp 512 50");
    EXPECT_EQ(snap.input.at(8), "hoverEnter 1 2");
}

TEST_F(BrowserStandInTest, TypedTextGoesIntoTheFocusedField) {
    JavaObject browser = Configure();
    JavaObject input = browser.Call<JavaObject>("getInputInteraction");
    JavaObject delegate = browser.Call<JavaObject>("getDelegateBridge");
    EXPECT_EQ(browser.Call<JavaObject>("getDelegateBridge"), delegate);  // one answer object per engine
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();

    std::size_t mark = handler->Count();
    delegate.Call("sendTextAndCloseInput", "lost");  // no field has the focus: nowhere to go
    Tap(input, 512, 100);                            // the third row: the field "q"
    device.Browser().WaitIdle();
    EXPECT_EQ(Snap().sessions[1].focusedField, "q");
    // The text has 5 characters in 6 UTF-8 bytes. The selection reported below is 5, so it counts
    // characters and not bytes.
    delegate.Call("sendTextAndCloseInput", "h\xC3\xA9llo");
    device.Browser().WaitIdle();
    // The text sent without a focused field leaves no callback at all; the list begins with the
    // keyboard that the tap opens.
    EXPECT_EQ(handler->Since(mark), (Calls{"ShowKeyboard", "UpdateSelection 5 5 -1 -1", "HideKeyboard"}));
    BrowserSnapshot snap = Snap();
    // Only the typed field is listed; the page's hidden input does not appear.
    EXPECT_EQ(snap.sessions[1].fields, (std::map<std::string, std::string>{{"q", "h\xC3\xA9llo"}}));
    EXPECT_EQ(snap.sessions[1].focusedField, "");
}

TEST_F(BrowserStandInTest, APopupRequestOpensItsAddressWhenAllowed) {
    JavaObject browser = Configure();
    JavaObject input = browser.Call<JavaObject>("getInputInteraction");
    JavaObject delegate = browser.Call<JavaObject>("getDelegateBridge");
    browser.Call("startNewSessionAsync", 1, U("/first"));
    device.Browser().WaitIdle();
    Tap(input, 512, 60);  // the second row: target=_blank
    BrowserSnapshot snap = Snap();
    ASSERT_EQ(snap.pendingRequests.size(), 1u);
    // The id is read from the snapshot and must be the one the callback carried, since the answer
    // names its request by it.
    const std::int32_t id = snap.pendingRequests[0];
    EXPECT_EQ(handler->Calls().back(), "ShowPopupRequest " + U("/popup") + " " + std::to_string(id));

    // Allowing the popup loads it in the session that asked, so session 1 now shows it.
    delegate.Call("sendPopupRequestComplete", id, true);
    snap = Snap();
    EXPECT_EQ(snap.sessions[1].title, "Popup");
    EXPECT_TRUE(snap.pendingRequests.empty());
    ASSERT_EQ(snap.answers.size(), 1u);
    EXPECT_EQ(snap.answers[0].values, Calls{"true"});
    // Kept in one vector, so that both iterators of the search belong to the same range.
    Calls calls = handler->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "OnLoadRequest " + U("/popup") + " " + U("/first") + " 2 false"),
              calls.end());
    // Answered already: the request is no longer open.
    EXPECT_EQ(JavaErrorOf([&] { delegate.Call("sendPopupRequestDismissed", id); }),
              "java.lang.IllegalArgumentException");

    // This popup is asked for by the device without a touch; refusing it leaves the current page
    // in place.
    const std::int32_t denied = device.Browser().RequestPopup(U("/second"));
    delegate.Call("sendPopupRequestComplete", denied, false);
    EXPECT_EQ(Snap().sessions[1].title, "Popup");  // stays
}

TEST_F(BrowserStandInTest, EveryPromptKindIsShownAndAnsweredThroughTheDelegate) {
    JavaObject browser = Configure();
    JavaObject delegate = browser.Call<JavaObject>("getDelegateBridge");
    browser.Call("startNewSessionAsync", 1, "about:blank");
    device.Browser().WaitIdle();

    // One row per kind of prompt: what to show, the callback expected, how the app answers, and
    // what the engine must have stored. A dismissal stores no values.
    struct Case {
        BrowserPrompt prompt;
        std::string shown;  // the callback, after its title and id
        std::function<void(std::int32_t)> answer;
        bool dismissed;
        Calls values;
    };
    auto prompt = [](Kind kind, Calls options = {}, std::string value = "") {
        BrowserPrompt p;
        p.kind = kind;
        p.title = "T";
        p.value = std::move(value);
        p.options = std::move(options);
        return p;
    };
    const std::vector<Case> cases = {
        {prompt(Kind::Alert),
         "ShowAlertPrompt",
         [&](int id) { delegate.Call("sendAlertPromptDismissed", id); },
         true,
         {}},
        {prompt(Kind::Button, {"OK", "Cancel"}),
         "ShowButtonPrompt",
         [&](int id) { delegate.Call("sendButtonPromptComplete", id, 1); },
         false,
         {"1"}},
        {prompt(Kind::DateTime, {}, "2024-01-02"),
         "ShowDateTimePrompt",
         [&](int id) { delegate.Call("sendDateTimePromptComplete", id, "2024-03-04"); },
         false,
         {"2024-03-04"}},
        {prompt(Kind::File), "ShowFilePrompt", [&](int id) { delegate.Call("sendFilePromptDismissed", id); }, true, {}},
        {prompt(Kind::Color, {}, "#ff0000"),
         "ShowColorPrompt",
         [&](int id) { delegate.Call("sendColorPromptComplete", id, "#00ff00"); },
         false,
         {"#00ff00"}},
        {prompt(Kind::Auth),
         "ShowAuthPrompt",
         [&](int id) { delegate.Call("sendAuthPromptComplete", id, "ann", "pw"); },
         false,
         {"ann", "pw"}},
        {prompt(Kind::Choice, {"a", "b"}),
         "ShowChoicePrompt",
         [&](int id) {
             // The answer lists the choices in reverse order, and the stored values must keep that
             // order.
             delegate.Call("sendChoicePromptCompleteManyChoices", id, Calls{"b", "a"});
         },
         false,
         {"b", "a"}},
        {prompt(Kind::Text),
         "ShowTextPrompt",
         [&](int id) { delegate.Call("sendTextPromptComplete", id, "typed"); },
         false,
         {"typed"}},
    };
    for (const Case& c : cases) {
        const std::int32_t id = device.Browser().ShowPrompt(c.prompt);
        ASSERT_GT(id, 0);
        device.Browser().WaitIdle();
        // A search from the end limited to position 0 finds the text only at the very start, so
        // this is a prefix test. Details after the id, such as the number of buttons, may follow.
        EXPECT_EQ(handler->Calls().back().rfind(c.shown + " T " + std::to_string(id), 0), 0u)
            << handler->Calls().back();
        c.answer(id);
        BrowserSnapshot snap = Snap();
        ASSERT_FALSE(snap.answers.empty());
        EXPECT_EQ(snap.answers.back().requestId, id) << c.shown;
        EXPECT_EQ(snap.answers.back().dismissed, c.dismissed) << c.shown;
        EXPECT_EQ(snap.answers.back().values, c.values) << c.shown;
    }
    Calls shown = handler->Calls();
    // Request ids count up from 1, one per prompt, and the choice prompt is the seventh case,
    // hence 7.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "ShowChoicePrompt T 7 a b"),
              shown.end());  // the choices' "id" fields

    // Answers that do not fit the open request.
    const std::int32_t button = device.Browser().ShowPrompt(prompt(Kind::Button, {"OK"}));
    const std::int32_t choice = device.Browser().ShowPrompt(prompt(Kind::Choice, {"a"}));
    const std::string argument = "java.lang.IllegalArgumentException";
    // In turn: an answer for another kind of prompt, button index 1 where only index 0 exists, a
    // choice that was not offered, and an id with no open request.
    EXPECT_EQ(JavaErrorOf([&] { delegate.Call("sendAlertPromptDismissed", button); }), argument);
    EXPECT_EQ(JavaErrorOf([&] { delegate.Call("sendButtonPromptComplete", button, 1); }), argument);
    EXPECT_EQ(JavaErrorOf([&] { delegate.Call("sendChoicePromptComplete", choice, "z"); }), argument);
    EXPECT_EQ(JavaErrorOf([&] { delegate.Call("sendTextPromptComplete", 999, "x"); }), argument);
    // A refused answer does not use the request up: both stay open, in the order they were asked.
    EXPECT_EQ(Snap().pendingRequests, (std::vector<std::int32_t>{button, choice}));
}

TEST_F(BrowserStandInTest, PagesOffTheMachineAreNeverFetched) {
    // The page is stored with a fragment and opened without one, so the lookup ignores it.
    device.Browser().SetPage("https://video.example/home#top", "<title>Preset home</title>");
    JavaObject browser = Configure();
    browser.Call("startNewSessionAsync", 1, "https://video.example/home");
    device.Browser().WaitIdle();
    EXPECT_EQ(Snap().sessions[1].title, "Preset home");
    Calls calls = handler->Calls();
    // The preset page has an https address, so it counts as secure although nothing was fetched.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetInsecureConnection false"), calls.end());

    const std::string loopback = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/";
    // One address for each way to fail: a host off the machine written without a scheme, a
    // loopback port where nothing listens, a file, and a scheme other than HTTP on the loopback
    // host.
    const std::vector<std::string> unreachable = {"example.com", loopback, "file:///etc/passwd", "ftp://127.0.0.1/"};
    for (const std::string& address : unreachable) {
        std::size_t mark = handler->Count();
        browser.Call("loadUrl", address);
        device.Browser().WaitIdle();
        Calls tail = handler->Since(mark);
        // The indexes below count back from the size, which is unsigned; a shorter list would wrap
        // round to a huge index.
        ASSERT_GE(tail.size(), 3u) << address;
        EXPECT_EQ(tail[tail.size() - 3], "SetPageTitle Problem loading page") << address;
        EXPECT_EQ(tail[tail.size() - 2], "OnProgressChange 1 100") << address;
        EXPECT_EQ(tail.back(), "OnPageStop false") << address;
    }
    // The same error page either way; only the loopback address was tried (and found no server).
    EXPECT_EQ(device.Browser().FetchAttempts(), std::vector<std::string>{loopback});
    // The session shows the address that failed, not one of the error page.
    EXPECT_EQ(Snap().sessions[1].url, "ftp://127.0.0.1/");
    // Entry 0 is the preset page. The first failed address follows it, with the scheme added, so
    // failed loads enter the history as well.
    EXPECT_EQ(Snap().sessions[1].history.at(1), "http://example.com");
}

TEST_F(BrowserStandInTest, ShutdownGivesTheTextureUpAndEndsTheRuntime) {
    JavaObject browser = Configure();
    JavaObject input = browser.Call<JavaObject>("getInputInteraction");
    browser.Call("startNewSessionAsync", 1, U("/first"));
    // Asked for without waiting for the page, so the shutdown may meet a load still on its way.
    browser.Call("shutdownRuntime");
    browser.Call("shutdownRuntime");  // once shut down, a second call changes nothing
    device.Browser().WaitIdle();
    BrowserSnapshot snap = Snap();
    // Two shutdown calls give the texture up once, though the snapshot counts both calls.
    EXPECT_EQ(texture->Calls(), (Calls{"ready " + std::to_string(snap.textureId), "recycle"}));
    EXPECT_EQ(snap.shutdownCalls, 2);
    const std::string state = "java.lang.IllegalStateException";
    // Every object of the engine refuses work from now on; the input object obtained before the
    // shutdown does too.
    EXPECT_EQ(JavaErrorOf([&] { browser.Call("loadUrl", U("/second")); }), state);
    EXPECT_EQ(JavaErrorOf([&] { browser.Call("back"); }), state);
    EXPECT_EQ(JavaErrorOf([&] { Tap(input, 1, 1); }), state);

    // A producer released without a shutdown gives its texture up too.
    auto other = std::make_shared<Recorder>(ExternalTexturesPoolWrapperObject::kListenerInterface);
    other->WithId("ready").Plain("recycle");
    JavaObject second(BrowserWrapperObject::kClassName);
    second.Call("initConfiguration", 8, 8, "", "X", handler, sessions, lifecycle, pool, other);
    // Releases the only reference to the second browser. The count of 1 that follows is the first
    // one, which is shut down but still held by this test.
    second.Dispose();
    EXPECT_EQ(device.Runtime()->LiveObjects(BrowserWrapperObject::kClassName), 1u);
    EXPECT_EQ(other->Calls().back(), "recycle");
    EXPECT_TRUE(other->AllOffMainThread());
}

TEST(WebAddressTest, LinksResolveAgainstTheirPage) {
    struct Case {
        const char* base;
        const char* href;
        const char* resolved;
    };
    // A relative link replaces what follows the last slash and drops the page's query and
    // fragment. A leading slash keeps the host, two slashes keep only the scheme, and a question
    // mark keeps the path. An empty result means there is no page to open: a jump within the page,
    // a script, or a base that has no path to resolve against.
    const std::vector<Case> cases = {
        {"http://h:1/a/b?q=1#f", "c", "http://h:1/a/c"},
        {"http://h:1/a/b", "/c?d", "http://h:1/c?d"},
        {"https://h/a/", "//o/p", "https://o/p"},
        {"https://h/a/b", "?x=1", "https://h/a/b?x=1"},
        {"http://h/", "https://other/x", "https://other/x"},
        {"http://h/", "#top", ""},
        {"http://h/", "javascript:go()", ""},
        {"about:blank", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web_address::Resolve(c.base, c.href), c.resolved) << c.base << " + " << c.href;
    // The host alone decides, whatever the port, user part or letter case; the IPv6 form stands in
    // brackets.
    EXPECT_TRUE(web_address::IsLoopback("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(web_address::IsLoopback("https://user@LOCALHOST/"));
    EXPECT_TRUE(web_address::IsLoopback("http://[::1]:80/"));
    // A host name that merely begins with the loopback digits, the digits inside a query, and a
    // scheme other than HTTP must all be refused.
    EXPECT_FALSE(web_address::IsLoopback("http://127.0.0.1.example.com/"));
    EXPECT_FALSE(web_address::IsLoopback("http://example.com/?127.0.0.1"));
    EXPECT_FALSE(web_address::IsLoopback("file://127.0.0.1/etc/passwd"));
    // The colon before a port must not be taken for the end of a scheme; an address that has a
    // scheme stays as it is.
    EXPECT_EQ(web_address::FixUp("127.0.0.1:80/x"), "http://127.0.0.1:80/x");
    EXPECT_EQ(web_address::FixUp("about:blank"), "about:blank");
}

}  // namespace
}  // namespace android_side
