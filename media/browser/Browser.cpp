/*
 * Stands between the web engine on the Java side and the window that displays it. Input and
 * navigation go down through Engine() and the two bridges fetched from it; page callbacks come
 * back, update the active tab where needed, store a candidate value and queue a window update that
 * reads it on the main thread. Create makes the object and then configures it, OnBrowserReady
 * loads the saved tabs, and Dispose cuts the ties to the window. A browser whose engine could not
 * be made still exists, but calls that need the engine throw.
 */
#include "media/browser/Browser.h"

#include <any>
#include <utility>

#include "core/async/AppLog.h"
#include "core/async/IPromiseExtentions.h"
#include "core/events/BrowserEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Time.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "media/browser/BrowserAddress.h"
#include "media/browser/BrowserLifecycleWrapperProxy.h"
#include "media/browser/GeckoEventHandlerWrapperProxy.h"
#include "media/browser/GeckoSessionListenerWrapperProxy.h"
#include "media/browser/IBrowserTabsListAdapter.h"

namespace corvalin {

namespace {

using Self = std::shared_ptr<Browser>;

// One cached action per kind of window update: the state is the presenter, the value its candidate.
template <typename Update>
const AsyncManager::StateAction& WindowUpdate(Update update) {
    // Each lambda has a type of its own, so each place that calls WindowUpdate gets its own static
    // action, made on the first call. The lambda must capture nothing: captures would keep the
    // values of that first call for good, which is why the updates read the candidates from the
    // browser.
    static const AsyncManager::StateAction action = [update](std::any& state) {
        // The cast needs exactly the shared pointer that QueueWindowUpdate puts in; another type
        // would throw std::bad_any_cast.
        Browser& browser = *std::any_cast<Self&>(state);
        update(browser);
    };
    return action;
}

}  // namespace

// Leaves out all that needs shared_from_this, which does not work until a shared pointer owns the
// object; Configure does that part. A failure to make the engine is logged and leaves
// _browserAndroidObject null, which Engine() and ShutdownRuntime test for.
Browser::Browser(IBrowserDisplayView* view, std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter,
                 const std::string& url)
    : _view(view) {
    try {
        _browserAndroidObject = std::make_shared<BrowserWrapperObject>();
    } catch (...) {
        AppLog::e(TAG, "The web engine could not be made: " + engine::Clip(engine::Message(std::current_exception())));
    }
    _persistentDataPath = engine::Application::persistentDataPath();
    _tabsController = std::make_shared<BrowserTabsController>(this, _browserAndroidObject, tabsListAdapter,
                                                              BrowserSettings::TabsStartUrl);
    _tabsController->SetExplicitUrl(url);
    if (tabsListAdapter) tabsListAdapter->SetController(_tabsController.get());
}

std::shared_ptr<Browser> Browser::Create(IBrowserDisplayView* view, std::shared_ptr<IBrowserTabsListAdapter> tabsListAdapter,
                                         const std::string& url) {
    std::shared_ptr<Browser> browser(new Browser(view, std::move(tabsListAdapter), url));
    // Must follow the line above, because Configure calls shared_from_this.
    browser->Configure(url);
    return browser;
}

// The close listener holds a bare this, so it has to be removed before the object goes away.
Browser::~Browser() { AsyncManager::OnApplicationClose().Remove(_closeToken); }

void Browser::Configure(const std::string& url) {
    // The proxies are made outside the try block, so they exist even when the configuration fails.
    // Dispose relies on that: it takes a null event handler proxy to mean that its work is done.
    _eventHandlerWrapperProxy = std::make_shared<GeckoEventHandlerWrapperProxy>(shared_from_this());
    _listenerWrapperProxy = std::make_shared<GeckoSessionListenerWrapperProxy>(_tabsController);
    _browserLifecycleWrapper = std::make_shared<BrowserLifecycleWrapperProxy>(shared_from_this());
    try {
        if (!_browserAndroidObject) throw engine::InvalidOperationException("no web engine");
        // Thrown to the catch below, so that a missing pool ends up in the log like a failure of
        // the engine itself and the browser is still returned.
        if (!_externalTexturesPool || !_externalTexturesPool->JavaObject()) {
            throw engine::InvalidOperationException("no external textures pool to draw the pages into");
        }
        _textureIdListener = ExternalTexturesPoolExtension::ObtainTexIdListener(*_externalTexturesPool, _view);
        // An empty address is replaced by the start page for the engine only; the tabs controller
        // was given the address as it came.
        _browserAndroidObject->InitConfiguration(WIDTH, HEIGHT, url.empty() ? BrowserSettings::StartUrl : url,
                                                 TEXTURE_CONSUMER_ID, _eventHandlerWrapperProxy, _listenerWrapperProxy,
                                                 _browserLifecycleWrapper, *_externalTexturesPool->JavaObject(),
                                                 _textureIdListener);
    } catch (...) {
        AppLog::e(TAG, "The web engine could not be configured: " + engine::Clip(engine::Message(std::current_exception())));
    }
    // After the tabs controller's save, which subscribed when it was made.
    _closeToken = AsyncManager::OnApplicationClose().Add([this] { ShutdownRuntime(); });
}

GeckoInputInteractionWrapperObject& Browser::InputInteraction() {
    // Fetched on first use and kept. With no engine, Engine() throws before anything is stored, so
    // a later call tries again.
    if (!_inputInteraction) _inputInteraction = Engine().GetInputInteraction();
    return *_inputInteraction;
}

GeckoDelegateWrapperObject& Browser::DelegateBridge() {
    if (!_delegateBridge) _delegateBridge = Engine().GetDelegateBridge();
    return *_delegateBridge;
}

BrowserWrapperObject& Browser::Engine() const {
    if (!_browserAndroidObject) throw engine::InvalidOperationException("The browser has no web engine");
    return *_browserAndroidObject;
}

std::int32_t Browser::BusyEventHandlerUpdaterCount() const {
    return _eventHandlerWrapperProxy ? _eventHandlerWrapperProxy->BusyUpdaterCount() : 0;
}

void Browser::Dispose() {
    // The tab list is the window's: the tabs file's reader may still be running on a worker.
    if (_tabsController) _tabsController->DetachListAdapter();
    // A second call stops here, since the proxy is reset below.
    if (!_eventHandlerWrapperProxy) return;
    // Cleared before the shutdown, so updates already queued, or caused by the shutdown, find no
    // view and do nothing.
    _view = nullptr;
    ShutdownRuntime();
    _eventHandlerWrapperProxy.reset();
    _listenerWrapperProxy.reset();
    _browserLifecycleWrapper.reset();
    _textureIdListener.reset();
}

// ---- input ----

void Browser::ClickDown(float x, float y) {
    // Both halves of a click store the time, so a long press counts from its release.
    // ShowPopupRequest reads it to tell whether a popup follows a click.
    _lastClickTime = engine::Time::time();
    // The coordinates are fractions of the page: 0.5 becomes the middle pixel, WIDTH / 2 or HEIGHT
    // / 2.
    InputInteraction().SendTouchDownEvent(x * WIDTH, y * HEIGHT);
}

void Browser::ClickUp(float x, float y) {
    _lastClickTime = engine::Time::time();
    InputInteraction().SendTouchUpEvent(x * WIDTH, y * HEIGHT);
}

void Browser::Scroll(float x, float y) { InputInteraction().SendScrollEvent(x, y); }

// Scrolls while the pointer rests in a band along an edge and does nothing in the middle. The y
// bands are tested first, so in the corner (0, 0) the page scrolls vertically and not sideways.
void Browser::Focus(float x, float y) {
    if (y < SCROLL_FRAME_WIDTH) {
        Scroll(0, SCROLL_SPEED);
    } else if (y > 1 - SCROLL_FRAME_WIDTH) {
        Scroll(0, -SCROLL_SPEED);
    } else if (x < SCROLL_FRAME_WIDTH) {
        Scroll(-SCROLL_SPEED, 0);
    } else if (x > 1 - SCROLL_FRAME_WIDTH) {
        Scroll(SCROLL_SPEED, 0);
    }
}

void Browser::Swipe(corvalin::Swipe swipe) {
    switch (swipe) {
        case Swipe::Left: Scroll(-SCROLL_SPEED, 0); return;
        case Swipe::Right: Scroll(SCROLL_SPEED, 0); return;
        case Swipe::Down: Scroll(0, -SCROLL_SPEED); return;
        case Swipe::Up: Scroll(0, SCROLL_SPEED); return;
    }
    // Reached just by a value outside the four enumerators, such as one cast from an integer.
    throw engine::ArgumentException("Value does not fall within the expected range. (Parameter 'swipe')");
}

// ---- text input ----

void Browser::EditUrl() {
    // The shared pointer keeps the browser alive until the panel answers, which may be after the
    // window has let go of it.
    Self self = shared_from_this();
    _textInput->ShowTextInputPanel("", false, _view ? _view->DeactivatedObject() : nullptr, nullptr)
        .Then([self](const TextInputResult& result) {
            // The typed text goes through LoadUrl, so it passes the same address check as other
            // addresses from outside.
            if (!result.Canceled && result.Text) self->LoadUrl(*result.Text, false);
        });
}

void Browser::EditText() {
    Self self = shared_from_this();
    _textInput->ShowTextInputPanel("", false, _view ? _view->DeactivatedObject() : nullptr, nullptr)
        .Then([self](const TextInputResult& result) {
            // Runs when the panel answers, so the bridge is looked up at that time and not when
            // the panel opens.
            if (!result.Canceled && result.Text) self->DelegateBridge().SendTextAndCloseInput(*result.Text);
        });
}

// ---- navigation ----

std::shared_ptr<TabInfo> Browser::LoadUrl(const std::string& url, bool inNewTab) {
    // The address that FromOutside returns is opened, not the given text. A refused one gives a
    // null tab, which callers must expect, and is logged without its query, which can hold private
    // data.
    std::optional<std::string> address = BrowserAddress::FromOutside(url);
    if (!address) {
        AppLog::w(TAG, "Refused to open " + engine::Clip(BrowserAddress::WithoutQuery(url)));
        return nullptr;
    }
    return inNewTab ? _tabsController->OpenUrlInNewTab(*address, false) : _tabsController->OpenUrl(*address);
}

void Browser::Back() {
    // Posted before the engine is asked, so the event goes out even if Engine() throws.
    EventPipe::Post(BrowserEvent{BrowserEventType::BackArrow, 0});
    Engine().Back();
}

void Browser::Forward() {
    EventPipe::Post(BrowserEvent{BrowserEventType::ForwardArrow, 0});
    Engine().Forward();
}

// Called both from Dispose and when the application closes. Failures stay in here, so Dispose can
// go on to drop the proxies.
void Browser::ShutdownRuntime() {
    if (!_browserAndroidObject) return;
    try {
        _browserAndroidObject->ShutdownRuntime();
    } catch (...) {
        AppLog::e(TAG, "The web engine's shutdown failed: " + engine::Clip(engine::Message(std::current_exception())));
    }
}

// ---- page callbacks ----

void Browser::QueueWindowUpdate(const AsyncManager::StateAction& action) {
    // The queued state owns a reference to the browser, so the browser outlives the update even
    // when its window closes first.
    AsyncManager::ExecuteOnMainThread(std::any(shared_from_this()), action);
}

void Browser::OnLocationChange(const std::string& url) {
    // The update reads the candidate when it runs, not when it is queued. If two changes come
    // before the main thread gets to them, both runs show the second address. The other candidates
    // below work the same way.
    _urlCandidate = url;
    _tabsController->UpdateActiveTabUrl(url);
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->UrlChanged(b._urlCandidate);
    }));
}

void Browser::SetCanGoForward(bool canGoForward) {
    _canGoForwardCandidate = canGoForward;
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->SetCanGoForward(b._canGoForwardCandidate);
    }));
}

void Browser::SetCanGoBack(bool canGoBack) {
    _canGoBackCandidate = canGoBack;
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->SetCanGoBack(b._canGoBackCandidate);
    }));
}

bool Browser::OnLoadRequest(const std::string& uri, const std::string&, std::int32_t, bool) {
    // The address alone decides; the remaining arguments are ignored. ShowPopupRequest applies the
    // same check to its target.
    return BrowserAddress::EngineMayLoad(uri);
}

void Browser::OnPageStop(bool) {
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->HideProgress();
    }));
}

void Browser::OnProgressChange(std::int32_t sessionId, std::int32_t progressPercent) {
    // Session and percentage are stored together, since the one update hands both to the view.
    _sessionIdCandidate = sessionId;
    _progressPercentCandidate = progressPercent;
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->SetProgress(b._sessionIdCandidate, b._progressPercentCandidate);
    }));
}

void Browser::SetPageTitle(const std::string& title) {
    _tabsController->UpdateActiveTabTitle(title);
    _pageTitleCandidate = title;
    QueueWindowUpdate(WindowUpdate([](Browser& b) {
        if (b._view) b._view->SetTitle(b._pageTitleCandidate);
    }));
}

void Browser::ShowKeyboard() {
    // Queued like the view updates, so that the text panel is opened on the main thread.
    QueueWindowUpdate(WindowUpdate([](Browser& b) { b.EditText(); }));
}

void Browser::ShowPopupRequest(const std::string& targetUrl, std::int32_t requestId) {
    // The test for a stored time must come first: before the first click the optional is empty and
    // may not be read, and the popup is refused.
    const bool afterClick = _lastClickTime && engine::Time::time() - *_lastClickTime <= POPUP_CLICK_SECONDS;
    const bool allowed = afterClick && BrowserAddress::EngineMayLoad(targetUrl);
    if (!allowed) AppLog::i(TAG, "Refused a popup of " + engine::Clip(BrowserAddress::WithoutQuery(targetUrl)));
    // The request is answered whether or not the popup is allowed, under the requestId it came
    // with.
    DelegateBridge().SendPopupRequestComplete(requestId, allowed);
}

// This window displays no prompts. This callback and the six below answer at once that the prompt
// was dismissed, each through the call for its own kind; the requestId must be passed on
// unchanged, since it names the prompt being answered.
void Browser::ShowButtonPrompt(const std::string&, const std::string&, const std::vector<std::string>&,
                               std::int32_t requestId, bool, const std::string&, bool) {
    DelegateBridge().SendButtonPromptDismissed(requestId);
}
void Browser::ShowDateTimePrompt(const std::string&, std::int32_t, const std::string&, const std::string&,
                                 const std::string&, std::int32_t requestId) {
    DelegateBridge().SendDateTimePromptDismissed(requestId);
}
void Browser::ShowFilePrompt(const std::string&, std::int32_t, const std::vector<std::string>&, std::int32_t requestId) {
    DelegateBridge().SendFilePromptDismissed(requestId);
}
void Browser::ShowColorPrompt(const std::string&, const std::string&, std::int32_t requestId) {
    DelegateBridge().SendColorPromptDismissed(requestId);
}
void Browser::ShowAuthPrompt(const std::string&, const std::string&, std::int32_t, const std::string&, std::int32_t,
                             const std::string&, const std::string&, std::int32_t requestId, bool, const std::string&,
                             bool) {
    DelegateBridge().SendAuthPromptDismissed(requestId);
}
void Browser::ShowAlertPrompt(const std::string&, const std::string&, std::int32_t requestId, bool, const std::string&,
                              bool) {
    DelegateBridge().SendAlertPromptDismissed(requestId);
}
void Browser::ShowTextPrompt(const std::string&, const std::string&, const std::string&, std::int32_t requestId, bool,
                             const std::string&, bool) {
    DelegateBridge().SendTextPromptDismissed(requestId);
}

// ---- ready ----

void Browser::OnBrowserReady() {
    Self self = shared_from_this();
    // The worker gets the tabs controller and a copy of the path, so it does not touch the browser
    // itself while reading the file.
    auto chain = AsyncManager::ExecuteOnAnotherThread(
                     _tabsController, [path = _persistentDataPath](std::shared_ptr<BrowserTabsController>& tabs) {
                         tabs->LoadTabsFromLocal(path);
                     })
                     .Then([self] {
                         // A window closed while the file was read opens no tab.
                         if (self->_eventHandlerWrapperProxy) self->_tabsController->OpenFirstTab();
                     })
                     .Finally([self] { self->_isBrowserReady = true; });
    IPromiseExtentions::LogCatch(chain);
}

}  // namespace corvalin
