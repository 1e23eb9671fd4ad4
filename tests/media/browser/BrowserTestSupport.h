// Shared pieces of the browser tests: a handler of every web-engine callback that records the
// calls, and a fixture with the web-engine stand-in configured through the app's wrapper.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/MainThread.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/browser/BrowserLifecycleWrapperProxy.h"
#include "media/browser/BrowserWrapperObject.h"
#include "media/browser/GeckoEventHandlerWrapperProxy.h"
#include "media/browser/GeckoSessionListenerWrapperProxy.h"
#include "media/browser/IBrowserLifecycleWrapperProxy.h"
#include "media/browser/IGeckoEventHandlerWrapperProxy.h"
#include "media/browser/IGeckoSessionListenerWrapperProxy.h"
#include "tests/support/EngineFixture.h"

namespace corvalin::testing {

using engine::java::JavaObject;

// Records each handler call as "Name args", with whether it came on the main thread.
class PageHandler : public IGeckoEventHandlerWrapperProxy, public IGeckoSessionListenerWrapperProxy,
                    public IBrowserLifecycleWrapperProxy {
public:
    // Entries stand in arrival order, so a test can check the sequence of callbacks as well as
    // their arguments. OnLoadRequest is the one callback that adds nothing here.
    std::vector<std::string> calls;
    // Note combines each call's thread check into this flag, and nothing in the class sets it back
    // to true. One recorded call off the main thread therefore leaves it false.
    bool allOnMain = true;
    // Lets a test have a handler fail in the middle of a run of callbacks.
    bool throwOnTitle = false;
    // Written by OnLoadRequest alone. Until then it is a default id, which equals no running
    // thread's id.
    std::thread::id loadRequestThread;

    // The list and the flag are plain members without a lock, so two threads must not be in here
    // at once.
    void Note(std::string call) {
        allOnMain = allOnMain && engine::IsMainThread();
        calls.push_back(std::move(call));
    }
    void OnLocationChange(const std::string& url) override { Note("OnLocationChange " + url); }
    // std::to_string takes the bool as an int, so the entry reads "SetCanGoForward 1" or
    // "SetCanGoForward 0", not true or false. The other callbacks with a bool in their entry do
    // the same.
    void SetCanGoForward(bool v) override { Note("SetCanGoForward " + std::to_string(v)); }
    void SetCanGoBack(bool v) override { Note("SetCanGoBack " + std::to_string(v)); }
    bool OnLoadRequest(const std::string& uri, const std::string&, std::int32_t, bool) override {
        loadRequestThread = std::this_thread::get_id();
        return uri != "https://refused/";
    }
    void OnPageStop(bool v) override { Note("OnPageStop " + std::to_string(v)); }
    void OnPageStart(const std::string& url) override { Note("OnPageStart " + url); }
    void OnProgressChange(std::int32_t s, std::int32_t p) override {
        Note("OnProgressChange " + std::to_string(s) + " " + std::to_string(p));
    }
    void SetInsecureConnection(bool v) override { Note("SetInsecureConnection " + std::to_string(v)); }
    void SetFullscreen(bool v) override { Note("SetFullscreen " + std::to_string(v)); }
    void SetPageTitle(const std::string& title) override {
        // Recorded before the throw, so the entry is in the list even when the handler fails.
        Note("SetPageTitle " + title);
        if (throwOnTitle) throw std::runtime_error("handler failed");
    }
    // Keeps only whether the object is null, since that is what can be compared as text.
    void OnMediaAdd(const JavaObject& e) override { Note(std::string("OnMediaAdd ") + (e.IsNull() ? "null" : "object")); }
    void OnMediaRemove(const JavaObject&) override { Note("OnMediaRemove"); }
    void OnTrackerBlocked(const std::string& uri, std::int32_t c) override {
        Note("OnTrackerBlocked " + uri + " " + std::to_string(c));
    }
    void ShowKeyboard() override { Note("ShowKeyboard"); }
    void HideKeyboard() override { Note("HideKeyboard"); }
    void UpdateSelection(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override {
        Note("UpdateSelection " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
             std::to_string(d));
    }
    // The Show...Prompt callbacks share the entry "prompt": the list tells that a prompt came and
    // when, but not its kind or arguments.
    void ShowButtonPrompt(const std::string&, const std::string&, const std::vector<std::string>&, std::int32_t, bool,
                          const std::string&, bool) override { Note("prompt"); }
    void ShowDateTimePrompt(const std::string&, std::int32_t, const std::string&, const std::string&,
                            const std::string&, std::int32_t) override { Note("prompt"); }
    void ShowFilePrompt(const std::string&, std::int32_t, const std::vector<std::string>&, std::int32_t) override {
        Note("prompt");
    }
    void ShowColorPrompt(const std::string&, const std::string&, std::int32_t) override { Note("prompt"); }
    void ShowAuthPrompt(const std::string&, const std::string&, std::int32_t, const std::string&, std::int32_t,
                        const std::string&, const std::string&, std::int32_t, bool, const std::string&, bool) override {
        Note("prompt");
    }
    void ShowChoicePrompt(const std::string&, const std::string&, std::int32_t, const std::vector<JavaObject>&,
                          std::int32_t) override { Note("prompt"); }
    void ShowAlertPrompt(const std::string&, const std::string&, std::int32_t, bool, const std::string&, bool) override {
        Note("prompt");
    }
    void ShowTextPrompt(const std::string&, const std::string&, const std::string&, std::int32_t, bool,
                        const std::string&, bool) override { Note("prompt"); }
    // Unlike the prompts, this keeps its arguments, so a test can match the address with the id.
    void ShowPopupRequest(const std::string& url, std::int32_t id) override {
        Note("ShowPopupRequest " + url + " " + std::to_string(id));
    }
    void OnActiveSessionIdChanged(std::int32_t id) override { Note("OnActiveSessionIdChanged " + std::to_string(id)); }
    void OnSessionKilled(std::int32_t id) override { Note("OnSessionKilled " + std::to_string(id)); }
    void OnBrowserReady() override { Note("OnBrowserReady"); }
};

// The stand-in engine behind the app's wrapper, with the callbacks going to `handler` and the
// session reports to `sessionHandler` (the handler itself unless a test sets another first).
class BrowserBridgeTest : public EngineTest {
protected:
    // InitConfiguration is given a listener built around this object; the textures it reports are
    // ignored.
    struct NoConsumer : ExternalTexture::ITextureReadyListener {
        void OnTextureReady(const std::shared_ptr<engine::Texture>&) override {}
    };

    // Leaves the browser unconfigured, so that a test can prepare the device or choose a session
    // handler first. The handler and the pool must exist before Configure, which wraps the one and
    // dereferences the other.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        handler = std::make_shared<PageHandler>();
        pool = std::make_shared<WrappedExternalTexturesPool>();
    }
    // Call it after SetUp. Without an argument the PageHandler also receives the session reports,
    // so its list holds page, session and lifecycle calls in one common order.
    void Configure(std::shared_ptr<IGeckoSessionListenerWrapperProxy> sessionHandler = nullptr) {
        if (!sessionHandler) sessionHandler = handler;
        // The proxies are kept as members so that a test can call them directly too.
        pages = std::make_shared<GeckoEventHandlerWrapperProxy>(handler);
        sessions = std::make_shared<GeckoSessionListenerWrapperProxy>(sessionHandler);
        lifecycle = std::make_shared<BrowserLifecycleWrapperProxy>(handler);
        // The texture listener is given the address of the fixture's consumer, which must stay
        // alive as long as the listener may use it.
        browser->InitConfiguration(1024, 512, "about:blank", "BROWSER_DISPLAY", pages, sessions, lifecycle,
                                   *pool->JavaObject(), ExternalTexturesPoolExtension::ObtainTexIdListener(*pool, &consumer));
    }
    // Lets the engine's thread and the main thread's queue run dry.
    void Settle() {
        // Several rounds are needed because work passes back and forth: a frame can ask something
        // of the engine whose answer needs another frame. A chain of more than four such trips is
        // not finished by one call.
        for (int i = 0; i < 4; ++i) {
            // The engine goes first, so that the callbacks it has queued by then run in this
            // round's frame.
            device.Browser().WaitIdle();
            Frames(1);
        }
    }
    android_side::BrowserSnapshot Snap() { return device.Browser().Snapshot(); }

    // Declared first and so destroyed last, after the wrapper, the pool and the consumer.
    android_side::Device device;
    NoConsumer consumer;
    std::shared_ptr<WrappedExternalTexturesPool> pool;
    std::shared_ptr<PageHandler> handler;
    // Constructed with the fixture, before SetUp runs, unlike the handler and the pool.
    std::shared_ptr<BrowserWrapperObject> browser = std::make_shared<BrowserWrapperObject>();
    std::shared_ptr<GeckoEventHandlerWrapperProxy> pages;
    std::shared_ptr<GeckoSessionListenerWrapperProxy> sessions;
    std::shared_ptr<BrowserLifecycleWrapperProxy> lifecycle;
};

}  // namespace corvalin::testing
