/*
 * Imitates a browser engine with sessions, page loads, prompts and input, and reports to the app's
 * Java listeners. Java methods check their preconditions under _lock, record state, and post the
 * remaining work to one engine thread. Callbacks are made with _lock released, so the app may call
 * back in from them. Sessions and navigation need initConfiguration first, and after
 * shutdownRuntime they throw. Tests drive and read the newest live browser through the shared
 * State, whose own lock guards the preset pages, the fetch notes and the browser list.
 */
#include "android/browser/BrowserWrapperObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "android/browser/GeckoDelegateWrapperObject.h"
#include "android/browser/GeckoInputInteractionWrapperObject.h"
#include "android/browser/PromptChoice.h"
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaException;
using engine::java::JavaObject;

namespace {

JavaException IllegalState(const std::string& text) { return JavaException("java.lang.IllegalStateException", text); }
JavaException IllegalArgument(const std::string& text) {
    return JavaException("java.lang.IllegalArgumentException", text);
}

// The class name has to equal the interface name exactly. Null and a wrong class raise different
// Java exceptions, both naming the argument.
void Expect(const JavaObject& object, const char* argument, const char* interfaceName) {
    if (object.IsNull()) throw JavaException("java.lang.NullPointerException", std::string(argument) + " is null");
    if (object.ClassName() != interfaceName) {
        throw IllegalArgument(std::string(argument) + " is a " + object.ClassName() + ", not a " + interfaceName);
    }
}

// %g keeps six significant digits and drops trailing zeros, so 512.0 becomes "512" and 0.2f, which
// is slightly more than 0.2 as a double, becomes "0.2".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "né" has
// three bytes, 6E C3 A9; A9 is skipped, which leaves 2.
std::int32_t CodePoints(const std::string& text) {
    return static_cast<std::int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// ---- State ----

void BrowserWrapperObject::State::SetPage(const std::string& url, std::string html) {
    std::lock_guard guard(_lock);
    // The key has no fragment, and Preset strips it too, so one preset answers for each fragment
    // of the same page. Setting an address again replaces its text.
    _pages[web_address::WithoutFragment(url)] = std::move(html);
}

void BrowserWrapperObject::State::SetHoldLoads(bool hold) {
    std::lock_guard guard(_lock);
    _holdLoads = hold;
}

void BrowserWrapperObject::State::ReleaseLoads() {
    if (auto browser = Latest()) browser->ReleaseHeldLoads();
}

BrowserSnapshot BrowserWrapperObject::State::Snapshot() {
    auto browser = Latest();
    if (!browser) return {};
    // Work posted before this call is finished first, so the snapshot shows its effects. Held
    // loads are not on the thread's queue, so they are not waited for and their pages are still
    // missing.
    browser->_thread.WaitIdle();
    return browser->Snapshot();
}

std::int32_t BrowserWrapperObject::State::ShowPrompt(const BrowserPrompt& prompt) {
    auto browser = Latest();
    // Minus one means that no request was made: there is no live browser here, or PutRequest found
    // it unconfigured or shut down.
    if (!browser) return -1;
    return browser->PutRequest(prompt);
}

std::int32_t BrowserWrapperObject::State::RequestPopup(const std::string& targetUrl) {
    auto browser = Latest();
    if (!browser) return -1;
    BrowserPrompt request;
    request.kind = BrowserRequestKind::Popup;
    request.value = targetUrl;
    return browser->PutRequest(std::move(request));
}

void BrowserWrapperObject::State::WaitIdle() {
    if (auto browser = Latest()) browser->_thread.WaitIdle();
}

std::shared_ptr<BrowserWrapperObject> BrowserWrapperObject::State::Latest() {
    std::lock_guard guard(_lock);
    // The constructor callback appends new browsers at the back, so the search from the end finds
    // the newest that still lives. The strong reference returned keeps it alive while the caller
    // uses it.
    for (auto weak = _browsers.rbegin(); weak != _browsers.rend(); ++weak) {
        if (auto browser = weak->lock()) return browser;
    }
    return nullptr;
}

std::optional<std::string> BrowserWrapperObject::State::Preset(const std::string& url) const {
    std::lock_guard guard(_lock);
    auto found = _pages.find(web_address::WithoutFragment(url));
    // No value means that no page was preset, which stays distinct from a page preset with empty
    // text.
    if (found == _pages.end()) return std::nullopt;
    return found->second;
}

bool BrowserWrapperObject::State::Holding() const {
    std::lock_guard guard(_lock);
    return _holdLoads;
}

std::vector<std::string> BrowserWrapperObject::State::FetchAttempts() const {
    std::lock_guard guard(_lock);
    return _fetchAttempts;
}

void BrowserWrapperObject::State::NoteFetch(const std::string& url) {
    std::lock_guard guard(_lock);
    _fetchAttempts.push_back(url);
}

// ---- Java methods ----

BrowserWrapperObject::BrowserWrapperObject(std::shared_ptr<State> state)
    : HostObject(kClassName), _state(std::move(state)) {}

BrowserWrapperObject::~BrowserWrapperObject() {
    // A producer that goes away gives its texture up, even when nobody shut it down.
    JavaObject listener;
    {
        std::lock_guard guard(_lock);
        // A shutdown has already posted the recycle call, so the listener is taken here only if
        // none happened; the texture is thus not given up twice.
        if (_configured && !_shutDown) listener = _textureListener;
        _shutDown = true;
    }
    if (!listener.IsNull()) _thread.Post([listener] { listener.Call("recycle"); });
    // Posted tasks hold a bare this, so they are run out before the members go. On the engine
    // thread itself the wait is left out, since the thread would be waiting for its own current
    // task.
    if (!_thread.IsCurrent()) _thread.WaitIdle();
    _thread.Stop();
}

void BrowserWrapperObject::InitConfiguration(std::int32_t width, std::int32_t height,
                                             std::optional<std::string> initUrl,
                                             std::optional<std::string> textureBridgeId, JavaObject eventHandler,
                                             JavaObject sessionListener, JavaObject lifecycle, JavaObject pool,
                                             JavaObject textureListener) {
    // The arguments are checked before any state changes, so a call refused here leaves the
    // browser unconfigured and able to be configured later.
    if (width <= 0 || height <= 0) {
        throw IllegalArgument("page size must be positive: " + std::to_string(width) + " x " + std::to_string(height));
    }
    Expect(eventHandler, "eventHandler", kEventHandlerInterface);
    Expect(sessionListener, "sessionListener", kSessionListenerInterface);
    Expect(lifecycle, "lifecycle", kLifecycleInterface);
    if (pool.IsNull()) throw JavaException("java.lang.NullPointerException", "pool is null");
    auto texturePool = ExternalTexturesPoolWrapperObject::From(pool);
    Expect(textureListener, "textureListener", ExternalTexturesPoolWrapperObject::kListenerInterface);
    std::int32_t texture = 0;
    {
        std::lock_guard guard(_lock);
        // Both state checks come before NewTexture, so a refused call makes no texture. The lock
        // is held from the checks to the last assignment, which lets just one of two concurrent
        // calls configure the engine.
        CheckRunning("initConfiguration");
        if (_configured) throw IllegalState("initConfiguration: the engine is configured already");
        texture = texturePool->NewTexture();
        _configured = true;
        _width = width;
        _height = height;
        _initUrl = initUrl.value_or("about:blank");
        _textureBridgeId = textureBridgeId.value_or("");
        _textureId = texture;
        _eventHandler = eventHandler;
        _sessionListener = sessionListener;
        _lifecycle = lifecycle;
        _textureListener = textureListener;
    }
    // The texture is announced before the browser is reported ready. The proxies are captured by
    // copy because ShutdownRuntime may clear the members before this task runs.
    _thread.Post([textureListener, lifecycle, texture] {
        textureListener.Call("ready", texture);
        lifecycle.Call("onBrowserReady");
    });
}

void BrowserWrapperObject::StartNewSessionAsync(std::int32_t sessionId, std::optional<std::string> explicitUrl) {
    std::string address;
    {
        std::lock_guard guard(_lock);
        CheckConfigured("startNewSessionAsync");
        if (sessionId < 0)
            throw IllegalArgument("startNewSessionAsync: session ids are not negative: " + std::to_string(sessionId));
        if (_sessions.count(sessionId))
            throw IllegalArgument("startNewSessionAsync: session " + std::to_string(sessionId) + " exists already");
        // The session exists once this call returns, so other methods accept its id at once,
        // although it is displayed and loaded later on the engine thread.
        _sessions[sessionId].id = sessionId;
        // A missing and an empty address both fall back to the one given at configuration.
        address = explicitUrl && !explicitUrl->empty() ? *explicitUrl : _initUrl;
    }
    _thread.Post([this, sessionId, address] {
        // Show has to come before BeginLoad: HandlerFor gives a handler for the displayed session
        // alone, so in the other order the app would not be asked about the first load.
        Show(sessionId);
        BeginLoad(sessionId, web_address::FixUp(address), std::nullopt, TARGET_CURRENT);
    });
}

void BrowserWrapperObject::LoadUrl(std::optional<std::string> url) {
    {
        std::lock_guard guard(_lock);
        CheckConfigured("loadUrl");
    }
    if (!url) throw JavaException("java.lang.NullPointerException", "loadUrl: url is null");
    if (url->empty()) return;  // nothing typed: nothing to load
    _thread.Post([this, address = web_address::FixUp(*url)] {
        std::int32_t displayed;
        {
            std::lock_guard guard(_lock);
            // The displayed session is read when the task runs, not when loadUrl is called. A
            // loadUrl made right after startNewSessionAsync therefore reaches the new session,
            // whose Show was queued earlier.
            displayed = _displayed;
        }
        if (displayed >= 0) BeginLoad(displayed, address, std::nullopt, TARGET_CURRENT);
    });
}

std::int32_t BrowserWrapperObject::GetActiveSessionId() {
    std::lock_guard guard(_lock);
    CheckRunning("getActiveSessionId");
    // The engine thread changes this value, so right after setActiveSessionId it can still be the
    // former session. It is -1 once the kill of the displayed session has been carried out.
    return _displayed;
}

void BrowserWrapperObject::SetActiveSessionId(std::int32_t sessionId) {
    {
        std::lock_guard guard(_lock);
        CheckConfigured("setActiveSessionId");
        if (!_sessions.count(sessionId))
            throw IllegalArgument("setActiveSessionId: no session " + std::to_string(sessionId));
    }
    _thread.Post([this, sessionId] {
        Show(sessionId);
        // A hidden session has no handler, so the app may have missed its page changes; the
        // current page is reported again after the switch.
        ReportPage(sessionId);
        std::int32_t progress = 0;
        {
            std::lock_guard guard(_lock);
            // The session is looked up again because it may have been killed since the call.
            // Progress stays 0, and is not reported, unless a load is running.
            if (WebSession* session = Find(sessionId); session && session->loading) progress = session->progress;
        }
        if (progress > 0) Page(sessionId, "OnProgressChange", sessionId, progress);
    });
}

void BrowserWrapperObject::KillSession(std::int32_t sessionId) {
    JavaObject listener;
    {
        std::lock_guard guard(_lock);
        CheckConfigured("killSession");
        // A kill asked twice (a close pressed again before the report came) is done once.
        if (std::find(_killed.begin(), _killed.end(), sessionId) != _killed.end() && !_sessions.count(sessionId))
            return;
        if (!_sessions.erase(sessionId)) throw IllegalArgument("killSession: no session " + std::to_string(sessionId));
        _killed.push_back(sessionId);
        // Requests of the killed session go with it, so a late answer to one of them throws as not
        // open. A prompt not yet delivered still has session -1 and stays.
        std::erase_if(_requests, [sessionId](const auto& entry) { return entry.second.sessionId == sessionId; });
        listener = _sessionListener;
    }
    _thread.Post([this, listener, sessionId] {
        {
            std::lock_guard guard(_lock);
            // The displayed id is cleared in queue order, and just when it is still this session,
            // so a switch to another session queued earlier is kept. After a shutdown the id is
            // still cleared but nothing is reported.
            if (_displayed == sessionId) _displayed = -1;
            if (_shutDown) return;
        }
        listener.Call("OnSessionKilled", sessionId);
    });
}

void BrowserWrapperObject::ShutdownRuntime() {
    JavaObject listener;
    {
        std::lock_guard guard(_lock);
        if (!_configured) throw IllegalState("shutdownRuntime: the engine was never configured");
        ++_shutdownCalls;
        // A repeated shutdown is counted but does nothing more, so recycle is posted once. The
        // listener is copied below before the members are cleared.
        if (_shutDown) return;
        _shutDown = true;
        listener = _textureListener;
        // Java no longer holds the app's proxies once its runtime is gone.
        _eventHandler = _sessionListener = _lifecycle = _textureListener = JavaObject();
        _requests.clear();
        _heldLoads.clear();
    }
    _thread.Post([listener] { listener.Call("recycle"); });
}

std::shared_ptr<GeckoInputInteractionWrapperObject> BrowserWrapperObject::GetInputInteraction() {
    std::lock_guard guard(_lock);
    CheckRunning("getInputInteraction");
    // The object is made on first use and then kept, so later calls return the same one. It is
    // handed a weak pointer because the browser owns it, and a strong pointer back would keep both
    // alive.
    if (!_inputObject) _inputObject = std::make_shared<GeckoInputInteractionWrapperObject>(weak_from_this());
    return _inputObject;
}

std::shared_ptr<GeckoDelegateWrapperObject> BrowserWrapperObject::GetDelegateBridge() {
    std::lock_guard guard(_lock);
    CheckRunning("getDelegateBridge");
    if (!_delegate) _delegate = std::make_shared<GeckoDelegateWrapperObject>(weak_from_this());
    return _delegate;
}

// ---- input and answers ----

void BrowserWrapperObject::Touch(bool down, float x, float y) {
    // Recording comes first, on the caller's thread: it throws after a shutdown before anything is
    // posted, and it keeps the event even if no page later reacts to it.
    RecordInput(std::string(down ? "touchDown " : "touchUp ") + Number(x) + " " + Number(y));
    _thread.Post([this, down, x, y] { HandleTouch(down, x, y); });
}

void BrowserWrapperObject::ScrollStep(float stepX, float stepY) {
    RecordInput("scroll " + Number(stepX) + " " + Number(stepY));
    _thread.Post([this, stepY] {
        std::lock_guard guard(_lock);
        // The vertical step alone moves the page; the horizontal one is just recorded. An infinite
        // or NaN step is recorded too but not applied, since it would spoil the scroll position.
        if (WebSession* session = Find(_displayed); session && std::isfinite(stepY)) session->Scroll(stepY, _height);
    });
}

void BrowserWrapperObject::RecordInput(const std::string& event) {
    std::lock_guard guard(_lock);
    CheckRunning("input");
    _input.push_back(event);
}

void BrowserWrapperObject::SendText(std::string text) {
    {
        std::lock_guard guard(_lock);
        CheckRunning("sendTextAndCloseInput");
    }
    _thread.Post([this, text = std::move(text)] {
        std::int32_t sessionId;
        {
            std::lock_guard guard(_lock);
            sessionId = _displayed;
            WebSession* session = Find(sessionId);
            // Focus gone meanwhile (the page changed): the text has nowhere to go.
            if (!session || session->focused.empty()) return;
            // The text replaces what the field held. The focus is cleared under the same lock, so
            // a second text queued behind this one finds no field and is dropped.
            session->fields[session->focused] = text;
            session->focused.clear();
        }
        // The position is counted in characters, not bytes, and goes in as both ends of the
        // selection, which puts it behind the text: "né" gives 2 and 2.
        std::int32_t end = CodePoints(text);
        Page(sessionId, "UpdateSelection", end, end, -1, -1);
        Page(sessionId, "HideKeyboard");
    });
}

void BrowserWrapperObject::Answer(BrowserAnswer answer) {
    const std::string id = std::to_string(answer.requestId);
    std::lock_guard guard(_lock);
    CheckRunning("answer");
    auto found = _requests.find(answer.requestId);
    // The checks below run before anything is changed, so an answer that throws leaves the request
    // open and the app can answer it again.
    if (found == _requests.end()) throw IllegalArgument("request " + id + " is not open");
    const Request& request = found->second;
    if (request.kind != answer.kind) {
        throw IllegalArgument("request " + id + ": " + BrowserRequestName(answer.kind) + " answer given, " +
                              BrowserRequestName(request.kind) + " open");
    }
    const auto& options = request.options;
    auto known = [&](const std::string& choice) {
        return std::find(options.begin(), options.end(), choice) != options.end();
    };
    // A dismissed answer carries no choice to check. Otherwise the index counts from 0: with two
    // buttons, 0 and 1 pass while -1 and 2 are refused.
    if (!answer.dismissed && answer.kind == BrowserRequestKind::Button) {
        int button = std::stoi(answer.values.at(0));
        if (button < 0 || button >= static_cast<int>(options.size())) {
            throw IllegalArgument("button " + answer.values[0] + " is not a button of request " + id);
        }
    }
    // An empty list passes, because all_of is true for it, so choosing nothing counts as an
    // answer.
    if (!answer.dismissed && answer.kind == BrowserRequestKind::Choice &&
        !std::all_of(answer.values.begin(), answer.values.end(), known)) {
        throw IllegalArgument("an answer of request " + id + " is not among its choices");
    }
    if (answer.kind == BrowserRequestKind::Popup && !answer.dismissed && answer.values.at(0) == "true") {
        // Session and target are copied into the task because the request is erased below. The
        // task cannot load at once, as BeginLoad takes the lock held here.
        _thread.Post([this, sessionId = request.sessionId, target = request.target] {
            std::optional<std::string> trigger;
            {
                std::lock_guard guard(_lock);
                WebSession* session = Find(sessionId);
                if (!session) return;
                // The page that is current when the task runs becomes the trigger; a session
                // without a committed page passes none.
                if (const WebPage* page = session->Current()) trigger = page->url;
            }
            BeginLoad(sessionId, target, trigger, TARGET_NEW);
        });
    }
    // The names request and options refer into this entry, so it is erased after their last use.
    _requests.erase(found);
    _answers.push_back(std::move(answer));
}

void BrowserWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    using Self = BrowserWrapperObject;
    runtime.Register(kClassName)
        .Constructor([state] {
            auto browser = std::make_shared<Self>(state);
            std::lock_guard guard(state->_lock);
            // The state holds weak pointers, so it keeps no browser alive; expired ones are
            // removed whenever a new browser is made.
            std::erase_if(state->_browsers, [](const auto& weak) { return weak.expired(); });
            state->_browsers.push_back(browser);
            return browser;
        })
        .Method("initConfiguration", &Self::InitConfiguration)
        .Method("startNewSessionAsync", &Self::StartNewSessionAsync)
        .Method("loadUrl", &Self::LoadUrl)
        .Method("back", &Self::Back)
        .Method("forward", &Self::Forward)
        .Method("getActiveSessionId", &Self::GetActiveSessionId)
        .Method("setActiveSessionId", &Self::SetActiveSessionId)
        .Method("killSession", &Self::KillSession)
        .Method("shutdownRuntime", &Self::ShutdownRuntime)
        .Method("getInputInteraction", &Self::GetInputInteraction)
        .Method("getDelegateBridge", &Self::GetDelegateBridge);
    // The getters and the choice prompt hand out objects of these classes, so they are registered
    // together with the browser.
    GeckoInputInteractionWrapperObject::Register(runtime);
    GeckoDelegateWrapperObject::Register(runtime);
    PromptChoice::Register(runtime);
}

// ---- engine thread ----

JavaObject BrowserWrapperObject::HandlerFor(std::int32_t sessionId) {
    std::lock_guard guard(_lock);
    // An empty object tells the caller that the app is not to be asked or told. The handler is
    // returned as a copy because it is called after the lock is released, when a shutdown may have
    // cleared the member.
    if (_shutDown || sessionId != _displayed || !_sessions.count(sessionId)) return {};
    return _eventHandler;
}

void BrowserWrapperObject::BeginLoad(std::int32_t sessionId, std::string url, std::optional<std::string> trigger,
                                     std::int32_t target) {
    std::int32_t serial;
    {
        std::lock_guard guard(_lock);
        WebSession* session = Find(sessionId);
        if (!session || _shutDown) return;
        // Later steps compare this serial with the session's to notice a newer navigation. If one
        // load took 4 and the next took 5, the first finds 5 in FinishLoad and drops its page.
        serial = ++session->loadSerial;
    }
    JavaObject handler = HandlerFor(sessionId);
    // A session without a handler, such as a hidden one, loads without asking. The last argument
    // is false for a first request and true for the redirect below.
    if (!handler.IsNull() && !handler.Call<bool>("OnLoadRequest", url, trigger, target, false)) return;  // refused
    {
        std::lock_guard guard(_lock);
        WebSession* session = Find(sessionId);
        // The app ran its own code while the lock was free, and other threads may have killed the
        // session, so it is looked up again before it is marked as loading.
        if (!session || session->loadSerial != serial) return;
        session->loading = true;
        session->progress = 10;
    }
    Page(sessionId, "OnPageStart", url);
    Page(sessionId, "OnProgressChange", sessionId, 10);
    // Holding is read before the fetch, so a change made while the page is being fetched affects
    // the next load and not this one.
    const bool hold = _state->Holding();
    // The page is loaded with the lock released, so a slow fetch does not block the Java methods.
    // Fetched addresses are noted in the shared state.
    WebPage page = WebPage::Load(url, _state->Preset(url), _height,
                                 [this](const std::string& fetched) { _state->NoteFetch(fetched); });
    // A redirect is a load of its own that the app is asked about.
    if (web_address::WithoutFragment(page.url) != web_address::WithoutFragment(url) && !handler.IsNull() &&
        !handler.Call<bool>("OnLoadRequest", page.url, std::optional<std::string>(url), target, true)) {
        page = WebPage::ErrorPage(url, _height);
    }
    std::function<void()> finish = [this, sessionId, serial, page = std::move(page)] {
        FinishLoad(sessionId, serial, page);
    };
    if (hold) {
        std::lock_guard guard(_lock);
        // A parked load stays unfinished, with its session still marked as loading, until
        // ReleaseHeldLoads posts it.
        _heldLoads.push_back(std::move(finish));
    } else {
        // Posting instead of calling lets tasks queued during the fetch run first, so a history
        // step or newer load asked for meanwhile can still overtake this page.
        _thread.Post(std::move(finish));
    }
}

void BrowserWrapperObject::FinishLoad(std::int32_t sessionId, std::int32_t serial, WebPage page) {
    // Read now because the page is moved into the session below and must not be used after that.
    const bool loaded = page.loaded;
    {
        std::lock_guard guard(_lock);
        WebSession* session = Find(sessionId);
        if (!session || session->loadSerial != serial) return;  // killed, or a newer navigation came
        session->Commit(std::move(page));
        session->loading = false;
        session->progress = 100;
        // The page that asked is gone: its prompts and popup requests end unanswered (dismissed),
        // so nothing waits for an answer the app never gives.
        std::erase_if(_requests, [sessionId](const auto& entry) { return entry.second.sessionId == sessionId; });
    }
    // The page is committed before it is reported, since ReportPage reads the session's current
    // page; the stop report comes last.
    ReportPage(sessionId);
    Page(sessionId, "OnProgressChange", sessionId, 100);
    Page(sessionId, "OnPageStop", loaded);
}

void BrowserWrapperObject::GoInHistory(std::string_view method, std::int32_t delta) {
    {
        std::lock_guard guard(_lock);
        CheckConfigured(method);
    }
    _thread.Post([this, delta] {
        std::int32_t sessionId;
        std::string url;
        bool loaded;
        {
            std::lock_guard guard(_lock);
            sessionId = _displayed;
            WebSession* session = Find(sessionId);
            // The index has to stay within the history. With three pages and index 2, a step of 1
            // gives 3 and is refused, as is a step of -1 from index 0.
            if (!session || session->index + delta < 0 ||
                session->index + delta >= static_cast<std::int32_t>(session->history.size())) {
                return;  // nothing there: the engine stays where it is
            }
            ++session->loadSerial;  // a load in flight is abandoned
            session->loading = false;
            session->progress = 100;
            session->Step(delta);
            url = session->Current()->url;
            loaded = session->Current()->loaded;
        }
        // A history step shows the stored page again: nothing is fetched and OnLoadRequest is not
        // sent, but the app gets the same start, page and stop reports as for a load.
        Page(sessionId, "OnPageStart", url);
        ReportPage(sessionId);
        Page(sessionId, "OnProgressChange", sessionId, 100);
        Page(sessionId, "OnPageStop", loaded);
    });
}

void BrowserWrapperObject::Show(std::int32_t sessionId) {
    JavaObject listener;
    {
        std::lock_guard guard(_lock);
        // The session may have been killed, or the engine shut down, between the posting and the
        // running of the task.
        if (_shutDown || !Find(sessionId)) return;
        // The id is set before the callback, so getActiveSessionId called from the listener
        // already returns the new session.
        _displayed = sessionId;
        listener = _sessionListener;
    }
    listener.Call("OnActiveSessionIdChanged", sessionId);
}

void BrowserWrapperObject::ReportPage(std::int32_t sessionId) {
    WebPage page;
    bool back, forward;
    {
        std::lock_guard guard(_lock);
        WebSession* session = Find(sessionId);
        // A session whose first page has not been committed has nothing to report.
        if (!session || !session->Current()) return;
        // The page is copied because the calls below run without the lock, while another thread
        // may erase the session.
        page = *session->Current();
        back = session->CanGoBack();
        forward = session->CanGoForward();
    }
    Page(sessionId, "OnLocationChange", page.url);
    Page(sessionId, "SetCanGoBack", back);
    Page(sessionId, "SetCanGoForward", forward);
    Page(sessionId, "SetInsecureConnection", page.IsInsecure());
    Page(sessionId, "SetPageTitle", page.title);
}

void BrowserWrapperObject::HandleTouch(bool down, float x, float y) {
    enum class Action { None, Blur, Focus, Open, Popup };
    Action action = Action::None;
    std::int32_t sessionId;
    std::string target;
    std::string pageUrl;
    std::int32_t requestId = 0;
    {
        std::lock_guard guard(_lock);
        sessionId = _displayed;
        WebSession* session = Find(sessionId);
        if (!session || !session->Current()) return;
        const WebPage& page = *session->Current();
        // Both edges belong to the page: at a width of 1024, x = 1024 is still inside. Infinite
        // and NaN coordinates count as outside.
        const bool inside = std::isfinite(x) && std::isfinite(y) && x >= 0 && y >= 0 &&
                            x <= static_cast<float>(_width) && y <= static_cast<float>(_height);
        // Regions lie in page coordinates, so the scrolled distance is added: a touch at y 100
        // with 300 pixels scrolled away looks for the region at 400.
        const PageRegion* hit = inside ? page.RegionAt(y + session->scrollY) : nullptr;
        const std::int32_t index = hit ? static_cast<std::int32_t>(hit - page.regions.data()) : -1;
        if (down) {
            // The press is kept as an index into the page's regions, with -1 for none, and the
            // release compares its own index with it.
            session->pressed = index;
            return;
        }
        // Taking the press also resets it, so a second release without a new press hits nothing.
        const std::int32_t pressed = std::exchange(session->pressed, -1);
        // A tap needs press and release on the same region. Pressing row 2 and releasing on row 3
        // gives 2 against 3 and opens nothing.
        if (index >= 0 && index == pressed) {
            // Target and address are copied because they are used after the lock is released, when
            // the page may be gone.
            target = hit->target;
            pageUrl = page.url;
            if (hit->kind == PageRegion::Kind::Field) {
                session->focused = target;
                action = Action::Focus;
            } else {
                action = hit->newWindow ? Action::Popup : Action::Open;
            }
        } else if (index < 0 && inside && !session->focused.empty()) {
            session->focused.clear();  // a tap beside the fields ends the text input
            action = Action::Blur;
        }
        if (action == Action::Popup) {
            requestId = _nextRequest++;
            // The request is entered before the app is told of it, so an answer given from within
            // the callback already finds it open.
            _requests[requestId] = {BrowserRequestKind::Popup, sessionId, target, {}};
        }
    }
    switch (action) {
        case Action::None: break;  // a drag off a row, or a tap on nothing
        case Action::Blur: Page(sessionId, "HideKeyboard"); break;
        case Action::Focus: Page(sessionId, "ShowKeyboard"); break;
        case Action::Open: BeginLoad(sessionId, target, pageUrl, TARGET_CURRENT); break;
        case Action::Popup: Page(sessionId, "ShowPopupRequest", target, requestId); break;
    }
}

void BrowserWrapperObject::DeliverPrompt(std::int32_t requestId, const BrowserPrompt& prompt) {
    std::int32_t sessionId;
    {
        std::lock_guard guard(_lock);
        auto found = _requests.find(requestId);
        // The id is known to the caller before delivery, so the request may have been answered
        // already, or a shutdown may have cleared it.
        if (found == _requests.end()) return;
        sessionId = _displayed;
        if (!Find(sessionId)) {
            _requests.erase(found);  // no page to show it on
            return;
        }
        // From here the prompt belongs to the session displayed now, and killing that session or
        // committing a new page in it ends the prompt.
        found->second.sessionId = sessionId;
    }
    const std::string& title = prompt.title;
    const std::string& message = prompt.message;
    // Arguments for which the prompt record has no field are filled with this text, 0 or false.
    const std::string none;
    switch (prompt.kind) {
        case BrowserRequestKind::Popup: Page(sessionId, "ShowPopupRequest", prompt.value, requestId); break;
        case BrowserRequestKind::Button:
            Page(sessionId, "ShowButtonPrompt", title, message, prompt.options, requestId, false, none, false);
            break;
        case BrowserRequestKind::DateTime:
            Page(sessionId, "ShowDateTimePrompt", title, prompt.type, prompt.value, none, none, requestId);
            break;
        case BrowserRequestKind::File:
            Page(sessionId, "ShowFilePrompt", title, prompt.type, prompt.options, requestId);
            break;
        case BrowserRequestKind::Color: Page(sessionId, "ShowColorPrompt", title, prompt.value, requestId); break;
        case BrowserRequestKind::Auth:
            Page(sessionId, "ShowAuthPrompt", title, message, 0, prompt.value, 0, none, none, requestId, false, none,
                 false);
            break;
        case BrowserRequestKind::Choice: {
            std::vector<engine::java::InstancePtr> choices;
            // The id also serves as the label. Answer checks the returned choices against the same
            // options, so the ids must go out unchanged.
            for (const std::string& id : prompt.options) choices.push_back(std::make_shared<PromptChoice>(id, id));
            Page(sessionId, "ShowChoicePrompt", title, message, prompt.type, choices, requestId);
            break;
        }
        case BrowserRequestKind::Alert:
            Page(sessionId, "ShowAlertPrompt", title, message, requestId, false, none, false);
            break;
        case BrowserRequestKind::Text:
            Page(sessionId, "ShowTextPrompt", title, message, prompt.value, requestId, false, none, false);
            break;
    }
}

// ---- test face ----

BrowserSnapshot BrowserWrapperObject::Snapshot() {
    // The whole copy is made under one lock, so its parts fit together: no session in it is half
    // changed by a running task.
    std::lock_guard guard(_lock);
    BrowserSnapshot snapshot;
    snapshot.exists = true;
    snapshot.configured = _configured;
    snapshot.shutDown = _shutDown;
    snapshot.shutdownCalls = _shutdownCalls;
    snapshot.width = _width;
    snapshot.height = _height;
    snapshot.initUrl = _initUrl;
    snapshot.textureBridgeId = _textureBridgeId;
    snapshot.textureId = _textureId;
    snapshot.displayedSession = _displayed;
    for (const auto& [id, session] : _sessions) snapshot.sessions[id] = session.Snapshot();
    snapshot.killed = _killed;
    snapshot.input = _input;
    for (const auto& entry : _requests) snapshot.pendingRequests.push_back(entry.first);
    snapshot.answers = _answers;
    return snapshot;
}

std::int32_t BrowserWrapperObject::PutRequest(BrowserPrompt prompt) {
    std::int32_t requestId;
    {
        std::lock_guard guard(_lock);
        // Without a configured, running engine no id is used up and nothing is posted.
        if (!_configured || _shutDown) return -1;
        requestId = _nextRequest++;
        // The session is -1 until DeliverPrompt knows which page shows the prompt. Just a popup
        // keeps a target, which Answer loads if the popup is allowed.
        Request request{prompt.kind, -1, prompt.kind == BrowserRequestKind::Popup ? prompt.value : "", prompt.options};
        _requests[requestId] = std::move(request);
    }
    _thread.Post([this, requestId, prompt = std::move(prompt)] { DeliverPrompt(requestId, prompt); });
    return requestId;
}

void BrowserWrapperObject::ReleaseHeldLoads() {
    // On the engine thread, so that a load still being fetched is parked before the release.
    _thread.Post([this] {
        std::vector<std::function<void()>> held;
        {
            std::lock_guard guard(_lock);
            // The swap empties the list under the lock, so a load parked later waits for the next
            // release and none is posted twice.
            held.swap(_heldLoads);
        }
        // The loads are posted in the order they were parked, and each still checks its serial in
        // FinishLoad, so one overtaken while it was held drops its page.
        for (auto& finish : held) _thread.Post(std::move(finish));
    });
}

// ---- under the lock ----

void BrowserWrapperObject::CheckRunning(std::string_view method) const {
    // The caller must hold _lock, as the flag is read without taking it; the caller's guard
    // releases it when the exception leaves.
    if (_shutDown) throw IllegalState(std::string(method) + ": the engine's runtime was shut down");
}

void BrowserWrapperObject::CheckConfigured(std::string_view method) const {
    // The shutdown check comes first, so after a shutdown the error names that cause, whether or
    // not the engine was configured.
    CheckRunning(method);
    if (!_configured) throw IllegalState(std::string(method) + ": initConfiguration has not been called");
}

WebSession* BrowserWrapperObject::Find(std::int32_t sessionId) {
    // The caller must hold _lock, and the pointer is good just while it does: killSession on
    // another thread may erase the session, so callers search again after each release.
    auto found = _sessions.find(sessionId);
    return found == _sessions.end() ? nullptr : &found->second;
}

}  // namespace android_side
