/*
 * Carries page callbacks from Java threads to a handler on the main thread. The proxy's
 * constructor registers a lambda for each Java method; where arguments have to be delivered, Queue
 * takes an updater, writes them into it and queues it with an action that runs one updater method.
 * That method goes through Deliver, which calls the handler and then returns the updater to the
 * pool. Once queued, an updater's fields belong to the main thread until it is returned.
 */
#include "media/browser/GeckoEventHandlerWrapperProxy.h"

#include <any>
#include <optional>
#include <utility>
#include <vector>

#include "core/async/AsyncManager.h"

namespace corvalin {

using engine::java::JavaObject;
using OptionalText = std::optional<std::string>;
using UpdaterPtr = std::shared_ptr<GeckoEventHanlerUpdater>;
using HandlerPtr = std::shared_ptr<IGeckoEventHandlerWrapperProxy>;

namespace {

// An absent text reaches the handler as an empty one, so the handler cannot tell the two apart.
std::string Text(OptionalText text) { return text ? std::move(*text) : std::string(); }

// The one action of a handler-only callback (no updater); made once for the run.
template <void (IGeckoEventHandlerWrapperProxy::*Operation)()>
const AsyncManager::StateAction& HandlerAction() {
    // The state must hold exactly a HandlerPtr, or any_cast throws std::bad_any_cast. Each
    // Operation is its own instantiation and so has its own static action.
    static const AsyncManager::StateAction action = [](std::any& state) {
        (std::any_cast<HandlerPtr&>(state).get()->*Operation)();
    };
    return action;
}

}  // namespace

// ---- updater ----

template <typename Call>
void GeckoEventHanlerUpdater::Deliver(Call call) {
    // The destructor returns the updater on a normal exit and during unwinding alike. It must run
    // after the call: an updater already back in the pool could be refilled by a Java thread while
    // the handler still reads its fields.
    struct Return {
        GeckoEventHanlerUpdater& updater;
        ~Return() { updater.ReturnIntoPool(); }
    } back{*this};
    // The handler given to the proxy must not be null, as it is dereferenced here.
    call(*_wrapper);
}

void GeckoEventHanlerUpdater::OnLocationChange() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnLocationChange(Url); });
}
void GeckoEventHanlerUpdater::SetCanGoForward() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.SetCanGoForward(CanGoForward); });
}
void GeckoEventHanlerUpdater::SetCanGoBack() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.SetCanGoBack(CanGoBack); });
}
// Calls OnPageStop; this is the one updater method whose name differs from the handler operation
// it calls.
void GeckoEventHanlerUpdater::SetSuccessfulOnStop() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnPageStop(IsSuccessfulOnStop); });
}
void GeckoEventHanlerUpdater::OnPageStart() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnPageStart(Url); });
}
void GeckoEventHanlerUpdater::OnProgressChange() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnProgressChange(SessionId, ProgressPercent); });
}
void GeckoEventHanlerUpdater::SetInsecureConnection() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.SetInsecureConnection(IsInsecure); });
}
void GeckoEventHanlerUpdater::SetFullscreen() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.SetFullscreen(IsFullScreen); });
}
void GeckoEventHanlerUpdater::SetPageTitle() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.SetPageTitle(PageTitle); });
}
void GeckoEventHanlerUpdater::OnMediaAdd() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnMediaAdd(MediaElement); });
}
void GeckoEventHanlerUpdater::OnMediaRemove() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnMediaRemove(MediaElement); });
}
void GeckoEventHanlerUpdater::OnTrackerBlocked() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.OnTrackerBlocked(Url, Categories); });
}
void GeckoEventHanlerUpdater::UpdateSelection() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) {
        handler.UpdateSelection(SelectionStart, SelectionEnd, CompositionStart, CompositionEnd);
    });
}
void GeckoEventHanlerUpdater::ShowPopupRequest() {
    Deliver([&](IGeckoEventHandlerWrapperProxy& handler) { handler.ShowPopupRequest(TargetUrl, RequestId); });
}

void GeckoEventHanlerUpdater::ReturnIntoPool() {
    // The pool is held weakly because it holds its idle updaters strongly. When the proxy and its
    // pool are gone, a queued updater still calls the handler through its own pointer; then lock
    // gives null and the updater is freed with its last reference.
    if (auto pool = _pool.lock()) pool->Return(shared_from_this());
}

// ---- proxy ----

GeckoEventHandlerWrapperProxy::GeckoEventHandlerWrapperProxy(HandlerPtr inner)
    : JavaProxy(JAVA_INTERFACE),
      _inner(std::move(inner)),
      _updaterPool(std::make_shared<GeckoEventHanlerUpdater::Pool>()) {
    // The factory reads the member _inner because the parameter inner was moved from in the
    // initialiser list. Filling comes before the On calls, so updaters are ready when the
    // callbacks are registered.
    _updaterPool->Fill(INITIAL_UPDATERS, [this](std::weak_ptr<GeckoEventHanlerUpdater::Pool> pool) {
        return std::make_shared<GeckoEventHanlerUpdater>(std::move(pool), _inner);
    });

    using U = GeckoEventHanlerUpdater;
    On("OnLocationChange", [this](OptionalText url) {
        // Queue runs this lambda before it returns, so capturing the parameter by reference and
        // moving from it is valid.
        Queue<&U::OnLocationChange>([&](U& updater) { updater.Url = Text(std::move(url)); });
    });
    On("SetCanGoForward", [this](bool value) {
        Queue<&U::SetCanGoForward>([&](U& updater) { updater.CanGoForward = value; });
    });
    On("SetCanGoBack", [this](bool value) { Queue<&U::SetCanGoBack>([&](U& updater) { updater.CanGoBack = value; }); });
    On("OnLoadRequest", [this](OptionalText uri, OptionalText trigger, std::int32_t target, bool redirect) {
        // Java needs the returned value, so this cannot be queued; the handler's OnLoadRequest
        // must cope with running on the calling thread, possibly while the main thread runs
        // another callback.
        return _inner->OnLoadRequest(Text(std::move(uri)), Text(std::move(trigger)), target, redirect);
    });
    On("OnPageStop", [this](bool value) {
        Queue<&U::SetSuccessfulOnStop>([&](U& updater) { updater.IsSuccessfulOnStop = value; });
    });
    On("OnPageStart", [this](OptionalText url) {
        Queue<&U::OnPageStart>([&](U& updater) { updater.Url = Text(std::move(url)); });
    });
    On("OnProgressChange", [this](std::int32_t sessionId, std::int32_t percent) {
        Queue<&U::OnProgressChange>([&](U& updater) {
            updater.SessionId = sessionId;
            updater.ProgressPercent = percent;
        });
    });
    On("SetInsecureConnection", [this](bool value) {
        Queue<&U::SetInsecureConnection>([&](U& updater) { updater.IsInsecure = value; });
    });
    On("SetFullscreen", [this](bool value) {
        Queue<&U::SetFullscreen>([&](U& updater) { updater.IsFullScreen = value; });
    });
    On("SetPageTitle", [this](OptionalText title) {
        Queue<&U::SetPageTitle>([&](U& updater) { updater.PageTitle = Text(std::move(title)); });
    });
    On("OnMediaAdd", [this](JavaObject element) {
        Queue<&U::OnMediaAdd>([&](U& updater) { updater.MediaElement = std::move(element); });
    });
    On("OnMediaRemove", [this](JavaObject element) {
        Queue<&U::OnMediaRemove>([&](U& updater) { updater.MediaElement = std::move(element); });
    });
    On("OnTrackerBlocked", [this](OptionalText uri, std::int32_t categories) {
        Queue<&U::OnTrackerBlocked>([&](U& updater) {
            updater.Url = Text(std::move(uri));
            updater.Categories = categories;
        });
    });
    // With no arguments to carry, no updater is taken, so the two keyboard calls do not show in
    // BusyUpdaterCount.
    On("ShowKeyboard", [this] {
        AsyncManager::ExecuteOnMainThread(_inner, HandlerAction<&IGeckoEventHandlerWrapperProxy::ShowKeyboard>());
    });
    On("HideKeyboard", [this] {
        AsyncManager::ExecuteOnMainThread(_inner, HandlerAction<&IGeckoEventHandlerWrapperProxy::HideKeyboard>());
    });
    // The four numbers keep their order through to the handler: 2, 5, 2, 4 arrives as selection 2
    // to 5 and composition 2 to 4.
    On("UpdateSelection", [this](std::int32_t start, std::int32_t end, std::int32_t compositionStart,
                                 std::int32_t compositionEnd) {
        Queue<&U::UpdateSelection>([&](U& updater) {
            updater.SelectionStart = start;
            updater.SelectionEnd = end;
            updater.CompositionStart = compositionStart;
            updater.CompositionEnd = compositionEnd;
        });
    });
    // Prompts: accepted, answered by nobody here; the engine ends a prompt left unanswered.
    using Texts = std::optional<std::vector<std::string>>;
    On("ShowButtonPrompt",
       [](OptionalText, OptionalText, Texts, std::int32_t, bool, OptionalText, bool) {});
    On("ShowDateTimePrompt",
       [](OptionalText, std::int32_t, OptionalText, OptionalText, OptionalText, std::int32_t) {});
    On("ShowFilePrompt", [](OptionalText, std::int32_t, Texts, std::int32_t) {});
    On("ShowColorPrompt", [](OptionalText, OptionalText, std::int32_t) {});
    On("ShowAuthPrompt", [](OptionalText, OptionalText, std::int32_t, OptionalText, std::int32_t, OptionalText,
                            OptionalText, std::int32_t, bool, OptionalText, bool) {});
    On("ShowChoicePrompt",
       [](OptionalText, OptionalText, std::int32_t, std::optional<std::vector<JavaObject>>, std::int32_t) {});
    On("ShowAlertPrompt", [](OptionalText, OptionalText, std::int32_t, bool, OptionalText, bool) {});
    On("ShowTextPrompt",
       [](OptionalText, OptionalText, OptionalText, std::int32_t, bool, OptionalText, bool) {});
    // Unlike the prompts above, this reaches the handler. requestId is the id that
    // GeckoDelegateWrapperObject's popup answers take.
    On("ShowPopupRequest", [this](OptionalText target, std::int32_t requestId) {
        Queue<&U::ShowPopupRequest>([&](U& updater) {
            updater.TargetUrl = Text(std::move(target));
            updater.RequestId = requestId;
        });
    });
}

std::shared_ptr<GeckoEventHanlerUpdater> GeckoEventHandlerWrapperProxy::AcquireUpdater() {
    // With all 64 initial updaters queued and none back yet, the 65th callback creates one here,
    // with the same handler as the others.
    return _updaterPool->Acquire([this](std::weak_ptr<GeckoEventHanlerUpdater::Pool> pool) {
        return std::make_shared<GeckoEventHanlerUpdater>(std::move(pool), _inner);
    });
}

template <auto Operation, typename Fill>
void GeckoEventHandlerWrapperProxy::Queue(Fill fill) {
    // The state must hold an UpdaterPtr, which keeps the updater alive while it is queued. The
    // call goes through get() because shared_ptr has no ->* operator.
    static const AsyncManager::StateAction action = [](std::any& state) {
        (std::any_cast<UpdaterPtr&>(state).get()->*Operation)();
    };
    UpdaterPtr updater = AcquireUpdater();
    // Fill before queuing: the main thread may run the action as soon as it is queued, and updater
    // must not be used after the move.
    fill(*updater);
    AsyncManager::ExecuteOnMainThread(std::move(updater), action);
}

}  // namespace corvalin
