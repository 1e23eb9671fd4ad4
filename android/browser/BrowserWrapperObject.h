// Stand-in of com.corvalin.browser.wrappers.BrowserWrapperObject, the web engine with its
// sessions (one per browser tab), simulated.
//
// initConfiguration(w, h, initUrl, textureBridgeId, page-callback proxy, session-listener proxy,
// lifecycle proxy, texture pool, texture-id listener) makes the page texture in the pool, announces
// it (ready(id)) and then calls onBrowserReady(). Sessions are started, shown and killed under the
// app's ids; each keeps a history of committed pages. A load asks OnLoadRequest, reports
// OnPageStart and progress 10, gets the page (WebPage: preset HTML, or a loopback fetch; a
// redirect it followed is put to OnLoadRequest with redirect true, a refusal giving the error
// page), then commits it: OnLocationChange, SetCanGoBack, SetCanGoForward, SetInsecureConnection,
// SetPageTitle, progress 100, OnPageStop(loaded). Back and forward show the stored pages again the
// same way; going past either end does nothing. Page callbacks come for the displayed session
// only; the others load silently. A session started without an address opens initUrl; a typed
// address without a scheme gets "http://"; an empty loadUrl loads nothing.
// Showing a session reports OnActiveSessionIdChanged and then its page state; killing one reports
// OnSessionKilled (a kill asked again before that is done once). A prompt or popup request
// still open when its session commits another page is dismissed by the engine. Touches on a link row navigate (a target="_blank" link
// asks ShowPopupRequest instead), touches on a field row focus it (ShowKeyboard); scroll steps move the view.
// shutdownRuntime gives the texture up (recycle()) and lets go of the app's proxies, so that no
// reference cycle through them outlives the run; a second shutdown changes nothing, and every
// other call after it is an IllegalStateException. A browser released without a shutdown gives
// its texture up too.
//
// Errors: session calls before initConfiguration, unknown session ids, a second configuration and
// arguments of the wrong kind are Java exceptions (IllegalStateException, IllegalArgumentException,
// NullPointerException), thrown to the caller.
// Threads: the Java methods may be called on any thread; the work and every callback run on the
// engine's own thread, in the order the calls were made.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "android/browser/BrowserRecords.h"
#include "android/browser/WebSession.h"
#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class GeckoInputInteractionWrapperObject;
class GeckoDelegateWrapperObject;

class BrowserWrapperObject : public engine::java::HostObject,
                             public std::enable_shared_from_this<BrowserWrapperObject> {
public:
    static constexpr const char* kClassName = "com.corvalin.browser.wrappers.BrowserWrapperObject";
    static constexpr const char* kEventHandlerInterface =
        "com.corvalin.browser.wrappers.IGeckoEventHandlerWrapperProxy";
    static constexpr const char* kSessionListenerInterface =
        "com.corvalin.browser.wrappers.IGeckoSessionListenerWrapperProxy";
    static constexpr const char* kLifecycleInterface = "com.corvalin.browser.wrappers.IBrowserLifecycleWrapperProxy";
    // Load targets as OnLoadRequest reports them.
    static constexpr std::int32_t TARGET_CURRENT = 1;
    static constexpr std::int32_t TARGET_NEW = 2;

    // The web as the engine sees it, and the test face. The hooks act on the browser made last
    // (the app makes one per run). Any thread.
    class State {
    public:
        // The HTML served for an address (fragment ignored) instead of fetching it.
        void SetPage(const std::string& url, std::string html);
        // While set, loads stop after their start (progress 10) until ReleaseLoads; a newer
        // navigation of the same session drops a held load.
        void SetHoldLoads(bool hold);
        void ReleaseLoads();
        // What the browser holds once the tasks posted so far have run; `exists` false without one.
        BrowserSnapshot Snapshot();
        // The displayed page puts a prompt, or a popup request (a script's window.open), to the
        // app: Show...Prompt or ShowPopupRequest. Returns the request's id, or -1 when no browser
        // is configured. Delivered on the engine's thread to the session displayed then; dropped
        // when none is.
        std::int32_t ShowPrompt(const BrowserPrompt& prompt);
        std::int32_t RequestPopup(const std::string& targetUrl);
        // Blocks until the browser's thread has run what was posted so far.
        void WaitIdle();
        // Every address the browser has sent a request to, in order (presets and refused addresses
        // are never fetched).
        std::vector<std::string> FetchAttempts() const;

    private:
        friend class BrowserWrapperObject;
        std::shared_ptr<BrowserWrapperObject> Latest();
        std::optional<std::string> Preset(const std::string& url) const;
        bool Holding() const;
        void NoteFetch(const std::string& url);

        mutable std::mutex _lock;
        std::map<std::string, std::string> _pages;
        bool _holdLoads = false;
        std::vector<std::string> _fetchAttempts;
        std::vector<std::weak_ptr<BrowserWrapperObject>> _browsers;
    };

    explicit BrowserWrapperObject(std::shared_ptr<State> state);
    ~BrowserWrapperObject() override;

    void InitConfiguration(std::int32_t width, std::int32_t height, std::optional<std::string> initUrl,
                           std::optional<std::string> textureBridgeId, engine::java::JavaObject eventHandler,
                           engine::java::JavaObject sessionListener, engine::java::JavaObject lifecycle,
                           engine::java::JavaObject pool, engine::java::JavaObject textureListener);
    void StartNewSessionAsync(std::int32_t sessionId, std::optional<std::string> explicitUrl);
    void LoadUrl(std::optional<std::string> url);
    void Back() { GoInHistory("back", -1); }
    void Forward() { GoInHistory("forward", 1); }
    std::int32_t GetActiveSessionId();
    void SetActiveSessionId(std::int32_t sessionId);
    void KillSession(std::int32_t sessionId);
    void ShutdownRuntime();
    std::shared_ptr<GeckoInputInteractionWrapperObject> GetInputInteraction();
    std::shared_ptr<GeckoDelegateWrapperObject> GetDelegateBridge();

    // For the input and delegate objects; any thread. Each throws IllegalStateException after
    // the shutdown.
    void Touch(bool down, float x, float y);
    void ScrollStep(float stepX, float stepY);
    void RecordInput(const std::string& event);
    void SendText(std::string text);
    // Validates an answer against the open request (kind, button index, choice ids); a request
    // that is not open, or an answer of another kind, is an IllegalArgumentException.
    void Answer(BrowserAnswer answer);

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    struct Request {
        BrowserRequestKind kind = BrowserRequestKind::Alert;
        std::int32_t sessionId = -1;  // -1 until delivered
        std::string target;           // popup: the address
        std::vector<std::string> options;
    };

    // Under _lock.
    void CheckRunning(std::string_view method) const;
    void CheckConfigured(std::string_view method) const;
    WebSession* Find(std::int32_t sessionId);

    // Checks on the caller's thread, then steps the displayed session's history on the engine's.
    void GoInHistory(std::string_view method, std::int32_t delta);

    // Engine thread.
    void BeginLoad(std::int32_t sessionId, std::string url, std::optional<std::string> trigger, std::int32_t target);
    void FinishLoad(std::int32_t sessionId, std::int32_t serial, WebPage page);
    void Show(std::int32_t sessionId);
    // The committed page's address, history flags, security and title; nothing before a commit.
    void ReportPage(std::int32_t sessionId);
    void HandleTouch(bool down, float x, float y);
    void DeliverPrompt(std::int32_t requestId, const BrowserPrompt& prompt);

    // The page-callback proxy while the session is displayed and the runtime runs; else null.
    engine::java::JavaObject HandlerFor(std::int32_t sessionId);
    template <class... A>
    void Page(std::int32_t sessionId, std::string_view method, A&&... args) {
        engine::java::JavaObject handler = HandlerFor(sessionId);
        if (!handler.IsNull()) handler.Call(method, std::forward<A>(args)...);
    }

    // State hooks.
    BrowserSnapshot Snapshot();
    std::int32_t PutRequest(BrowserPrompt prompt);
    void ReleaseHeldLoads();

    std::shared_ptr<State> _state;
    mutable std::mutex _lock;
    bool _configured = false;
    bool _shutDown = false;
    std::int32_t _shutdownCalls = 0;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    std::string _initUrl;
    std::string _textureBridgeId;
    std::int32_t _textureId = 0;
    engine::java::JavaObject _eventHandler;
    engine::java::JavaObject _sessionListener;
    engine::java::JavaObject _lifecycle;
    engine::java::JavaObject _textureListener;
    std::map<std::int32_t, WebSession> _sessions;
    std::vector<std::int32_t> _killed;
    std::int32_t _displayed = -1;  // changed on the engine thread only
    std::map<std::int32_t, Request> _requests;
    std::int32_t _nextRequest = 1;
    std::vector<std::string> _input;
    std::vector<BrowserAnswer> _answers;
    std::vector<std::function<void()>> _heldLoads;
    std::shared_ptr<GeckoInputInteractionWrapperObject> _inputObject;
    std::shared_ptr<GeckoDelegateWrapperObject> _delegate;
    JavaThread _thread{"GeckoRuntime"};  // last: stopped first, before the fields its tasks use
};

}  // namespace android_side
