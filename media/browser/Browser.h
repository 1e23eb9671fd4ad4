// The presenter behind the browser window: it owns the bridge to the web engine, its three callback
// proxies and the tabs controller, and lives for the run once the window made it (Create).
//
// The engine is configured at creation for a 1024 x 512 page surface drawn into an external texture
// that goes to the view every frame. When the engine reports itself ready the saved tabs are read on
// a worker, the first tab is opened, and IsBrowserReady becomes true whatever happened on the way.
// Gaze input arrives as fractions of the page ((0, 0) top left) and leaves as page pixels and
// scroll steps. Page callbacks (main thread) update the active tab at once and queue one window
// update per kind; the update reads the latest value when it runs in the same drain, so several
// callbacks of one kind before a drain leave the window with the last one.
//
// Made safe: the engine may load http(s), about:blank and its own data:/blob: pages only; addresses
// from outside load only as http(s) or about:blank (BrowserAddress); a popup is allowed only within
// POPUP_CLICK_SECONDS of a click on the page. Prompts are answered as dismissed (choice prompts get
// no answer), though the page-callback proxy passes none of them on.
//
// At quit the tabs controller saves the tabs first and the presenter then shuts the engine's
// runtime down (the close event runs its subscribers in subscription order). The proxies and their
// carriers hold the presenter: the window ends it with Dispose.
// Threads: main thread, except OnLoadRequest (the engine's thread; it reads no state) and the tab
// read of the ready sequence (a worker task).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/async/AsyncManager.h"
#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/kernel/Event.h"
#include "media/android/IExternalTexturesPool.h"
#include "media/browser/BrowserTabsController.h"
#include "media/browser/BrowserWrapperObject.h"
#include "media/browser/IBrowserDisplayView.h"
#include "media/browser/IBrowserLifecycleWrapperProxy.h"
#include "media/browser/IGeckoEventHandlerWrapperProxy.h"
#include "ui/input/Swipe.h"
#include "ui/text/TextInput.h"

namespace corvalin {

class BrowserLifecycleWrapperProxy;
class GeckoEventHandlerWrapperProxy;
class GeckoSessionListenerWrapperProxy;
class IBrowserTabsListAdapter;
class TextureIdListenerWrapperProxy;

// The two start addresses: the presenter's, given to the engine when the window opens without an
// address (a video site's home page), and the tabs controller's, for a new tab (a search engine's
// home page). Settings: the host sets them before the window is first shown; main thread.
struct BrowserSettings {
    static inline std::string StartUrl = "https://m.youtube.com/";
    static inline std::string TabsStartUrl = BrowserTabsController::DEFAULT_START_URL;
};

class Browser final : public Injected,
                      public IGeckoEventHandlerWrapperProxy,
                      public IBrowserLifecycleWrapperProxy,
                      public std::enable_shared_from_this<Browser> {
public:
    static constexpr const char* TAG = "Browser";
    static constexpr std::int32_t WIDTH = 1024;
    static constexpr std::int32_t HEIGHT = 512;
    static constexpr const char* TEXTURE_CONSUMER_ID = "BROWSER_DISPLAY";
    static constexpr float SCROLL_FRAME_WIDTH = 0.2f;
    static constexpr float SCROLL_SPEED = 0.2f;
    // How long after a click on the page a popup may open.
    static constexpr float POPUP_CLICK_SECONDS = 1.0f;

    // The construction in its steps: injection, the engine object, the data folder, the tabs
    // controller (its ExplicitUrl `url`, given to the adapter), the three proxies, the engine's
    // configuration (with `url`, or the start address when it is empty) and the subscription of
    // the runtime's shutdown to the application-close event. A configuration that fails is logged;
    // the browser then never becomes ready. `view` must outlive the presenter or be detached.
    static std::shared_ptr<Browser> Create(IBrowserDisplayView* view, std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter,
                                           const std::string& url);
    ~Browser() override;
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    GeckoInputInteractionWrapperObject& InputInteraction();
    GeckoDelegateWrapperObject& DelegateBridge();
    const char* TextureConsumerId() const { return TEXTURE_CONSUMER_ID; }
    // The page callbacks still waiting for the main thread.
    std::int32_t BusyEventHandlerUpdaterCount() const;
    bool IsBrowserReady() const { return _isBrowserReady; }
    void SetIsBrowserReady(bool ready) { _isBrowserReady = ready; }

    void ClickDown(float x, float y);
    void ClickUp(float x, float y);
    // Called for every frame in which the gaze rests on the page: one scroll step while it rests in
    // an edge band (top, bottom, left, right, the first that holds).
    void Focus(float x, float y);
    // A value outside the four directions throws engine::ArgumentException naming "swipe".
    void Swipe(corvalin::Swipe swipe);
    void EditUrl();
    void EditText();
    // In the active tab (a new one when there is none) or in a new tab. An address that is refused
    // is logged and loads nothing: the result is then null.
    std::shared_ptr<TabInfo> LoadUrl(const std::string& url, bool inNewTab);
    void Back();
    void Forward();
    void ShutdownRuntime();
    // The window's end, which is the run's: no more window updates, the engine's runtime shut down
    // and the proxies let go (their carriers hold the presenter). Nothing of the presenter works
    // afterwards; a second call does nothing.
    void Dispose();
    // The page-callback proxy (null after Dispose).
    const std::shared_ptr<GeckoEventHandlerWrapperProxy>& EventHandlerProxy() const { return _eventHandlerWrapperProxy; }

    BrowserTabsController& TabsController() { return *_tabsController; }
    const std::shared_ptr<TabInfo>& ActiveTab() const { return _tabsController->ActiveTab(); }

    // The engine's page callbacks.
    void OnLocationChange(const std::string& url) override;
    void SetCanGoForward(bool canGoForward) override;
    void SetCanGoBack(bool canGoBack) override;
    bool OnLoadRequest(const std::string& uri, const std::string& triggerUri, std::int32_t target, bool redirect) override;
    void OnPageStop(bool isSuccessful) override;
    void OnPageStart(const std::string&) override {}
    void OnProgressChange(std::int32_t sessionId, std::int32_t progressPercent) override;
    void SetInsecureConnection(bool) override {}
    void SetFullscreen(bool) override {}
    void SetPageTitle(const std::string& title) override;
    void OnMediaAdd(const engine::java::JavaObject&) override {}
    void OnMediaRemove(const engine::java::JavaObject&) override {}
    void OnTrackerBlocked(const std::string&, std::int32_t) override {}
    void ShowKeyboard() override;
    void HideKeyboard() override {}
    void UpdateSelection(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void ShowButtonPrompt(const std::string&, const std::string&, const std::vector<std::string>&, std::int32_t requestId,
                          bool, const std::string&, bool) override;
    void ShowDateTimePrompt(const std::string&, std::int32_t, const std::string&, const std::string&, const std::string&,
                            std::int32_t requestId) override;
    void ShowFilePrompt(const std::string&, std::int32_t, const std::vector<std::string>&, std::int32_t requestId) override;
    void ShowColorPrompt(const std::string&, const std::string&, std::int32_t requestId) override;
    void ShowAuthPrompt(const std::string&, const std::string&, std::int32_t, const std::string&, std::int32_t,
                        const std::string&, const std::string&, std::int32_t requestId, bool, const std::string&,
                        bool) override;
    void ShowChoicePrompt(const std::string&, const std::string&, std::int32_t, const std::vector<engine::java::JavaObject>&,
                          std::int32_t) override {}
    void ShowAlertPrompt(const std::string&, const std::string&, std::int32_t requestId, bool, const std::string&,
                         bool) override;
    void ShowTextPrompt(const std::string&, const std::string&, const std::string&, std::int32_t requestId, bool,
                        const std::string&, bool) override;
    void ShowPopupRequest(const std::string& targetUrl, std::int32_t requestId) override;

    // The engine may start sessions: read the tabs, open the first, become ready.
    void OnBrowserReady() override;

private:
    Browser(IBrowserDisplayView* view, std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter, const std::string& url);
    void Configure(const std::string& url);
    // The engine object; throws engine::InvalidOperationException when it could not be made.
    BrowserWrapperObject& Engine() const;
    // Queues the window update of one kind with this presenter as the state.
    void QueueWindowUpdate(const AsyncManager::StateAction& action);
    void Scroll(float x, float y);

    Inject<TextInput> _textInput{this};
    Inject<IExternalTexturesPool> _externalTexturesPool{this};
    IBrowserDisplayView* _view;
    std::shared_ptr<BrowserWrapperObject> _browserAndroidObject;
    std::optional<GeckoInputInteractionWrapperObject> _inputInteraction;
    std::optional<GeckoDelegateWrapperObject> _delegateBridge;
    std::shared_ptr<GeckoEventHandlerWrapperProxy> _eventHandlerWrapperProxy;
    std::shared_ptr<GeckoSessionListenerWrapperProxy> _listenerWrapperProxy;
    std::shared_ptr<BrowserLifecycleWrapperProxy> _browserLifecycleWrapper;
    std::shared_ptr<TextureIdListenerWrapperProxy> _textureIdListener;
    std::shared_ptr<BrowserTabsController> _tabsController;
    std::string _persistentDataPath;

    std::string _urlCandidate;
    std::string _pageTitleCandidate;
    std::int32_t _progressPercentCandidate = 0;
    std::int32_t _sessionIdCandidate = 0;
    bool _canGoBackCandidate = false;
    bool _canGoForwardCandidate = false;
    bool _isBrowserReady = false;
    // Simulated time of the last click on the page; none yet.
    std::optional<float> _lastClickTime;
    engine::EventToken _closeToken = 0;
};

}  // namespace corvalin
