/*
 * Builds start-up as one promise chain in two halves, joined by the offline catch. Init makes what
 * the chain needs, then EarlyLinks hangs links 1 to 15 on the pump's creation promise and
 * LateLinks continues from the caught result. Frame links act on this class's own state, while
 * service links go through _links. The main scene's component enters from outside the chain
 * through MainViewReady, which link 19 waits for.
 */
#include "core/startup/Initialization.h"

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/startup/InitializationServiceLinks.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

using engine::Promise;

Initialization::Initialization(IInitializationPlatformView* platformView,
                               std::shared_ptr<InitializationProgress> progress, const LinksFactory& links)
    : _initializationProgress(std::move(progress)) {
    // The presenter is required because Step and initializationProgress() dereference it without a
    // test.
    ENGINE_ASSERT(_initializationProgress, "start-up needs its progress presenter");
    _platformView.Set(platformView);
    // The factory runs inside the constructor, after the platform view and the progress presenter
    // are set, so it may read both. It must not call shared_from_this() on its argument: no
    // shared_ptr owns the object yet, and the call would throw std::bad_weak_ptr.
    _links = links ? links(*this) : std::make_unique<InitializationServiceLinks>(*this);
    ENGINE_ASSERT(_links, "the links factory made no links");
}

// Both view getters return null once a view that is a scene object has been destroyed, so callers
// should ask again after a wait and not keep the pointer.
IInitializationMainView* Initialization::mainView() const { return _mainView.get(); }
IInitializationPlatformView* Initialization::platformView() const { return _platformView.get(); }

// Storing the view is enough to release link 19, which polls MainViewAvailable; nothing is called
// back from here.
void Initialization::MainViewReady(IInitializationMainView* mainView) { _mainView.Set(mainView); }

// With STEP_COUNT 11, step 4 shows 400 / 11 = 36% and step 11 shows 100%.
void Initialization::Step(std::int64_t n) { _initializationProgress->DisplayProgress(LOADING_NAME, n, STEP_COUNT); }

void Initialization::Init() {
    ENGINE_ASSERT_MAIN_THREAD();
    _links->CreateAndroidInitialization();
    // Made before the chain because link 17 dereferences _sceneLoader without a test.
    _sceneLoader = std::make_unique<SceneLoader>(MAIN_SCENE, MAIN_SCENE_PATH);
    Promise<> created = AsyncManager::Create();
    // Offline catch point (16): a failure of links 1 to 15 goes to the offline handler, and the chain
    // goes on as resolved.
    auto self = shared_from_this();
    // The catch sits between the halves so that it receives failures of the early links alone. If
    // link 4 fails, steps 2 to 5 are skipped: the chain's own progress goes from 9% (step 1) to
    // 54% (step 6).
    Promise<> online = EarlyLinks(created).Catch([self](const std::exception_ptr& error) {
        self->_links->WorkOffline(error);
    });
    // Terminal catch point (35).
    IPromiseExtentions::LogCatch(LateLinks(online));
}

Promise<> Initialization::EarlyLinks(Promise<> created) {
    // Each link captures this shared pointer by value, so the presenter stays alive while a link
    // is still pending.
    auto self = shared_from_this();
    // A lambda that returns a promise makes the chain wait for it. Dropping the return from a
    // waiting link, such as 6, 12, 14 or 15, would let the next link start at once and would
    // detach its failure from the chain.
    return created.Then([self] { self->_links->StartRemoteConfigurationObserver(); })  // 1
        .Then([self] { self->_links->CreateGlobalInstances(); })                        // 2
        .Then([self] { self->Step(1); })                                          // 3
        .Then([self] { self->_links->RegisterGlobalInstances(); })                      // 4
        .Then([self] { self->Step(2); })                                          // 5
        .Then([self] { return self->_links->PrepareSkybox(); })                         // 6
        .Then([self] { self->Step(3); })                                          // 7
        .Then([self] { self->_links->DetectLanguageAndHandOverThumbnails(); })          // 8
        .Then([self] { self->_links->StartConnectivityChecker(); })                     // 9
        .Then([self] { self->_links->SetupLowMemoryCleanup(); })                        // 10
        .Then([self] { self->Step(4); })                                          // 11
        .Then([self] { return self->_links->LoadFetcherScripts(); })                    // 12
        .Then([self] { self->Step(5); })                                          // 13
        .Then([self] { return self->_links->Login(); })                                 // 14
        .Then([self] { return self->_links->WaitForRemoteSwitches(); });                // 15
}

Promise<> Initialization::LateLinks(Promise<> online) {
    auto self = shared_from_this();
    return online
        .Then([self] {  // 17
            // The scene load is nested so that it begins only after InitMoPubNative has resolved.
            // The combined promise is returned, so step 6 waits for both, and a failure of either
            // ends in the terminal catch.
            return self->_links->InitMoPubNative().Then([self] { return self->_sceneLoader->LoadScene(); });
        })
        .Then([self] { self->Step(6); })  // 18
        .Then([self] {                    // 19
            // A loaded scene is not yet a usable main view: the view has to report itself through
            // MainViewReady. The test also fails for a view destroyed since, so the chain stays
            // here until a live one is present.
            return AsyncManager::WaitUntil([self](const engine::TimeData&) { return self->MainViewAvailable(); });
        })
        .Then([self] { self->Step(7); })                             // 20
        .Then([self] { return self->_links->ReadRemoteConfiguration(); })  // 21
        .Then([self] { self->Step(8); })                             // 22
        .Then([self] { self->_links->AttachMainScene(); })                 // 23
        .Then([self] { self->Step(9); })                             // 24
        .Then([self] { self->_links->RegisterMainSceneInstances(); })      // 25
        .Then([self] { self->Step(10); })                            // 26
        .Then([self] { self->_links->StartMainScene(); })                  // 27
        .Then([self] { self->Step(11); })                            // 28
        .Then([self] { return self->_links->LinkProvider(); })             // 29
        .Then([self] { return self->_links->Finish(); })                   // 30
        .Then([self] { self->_links->NotifyIfWorkOffline(); })             // 31
        .Then([self] { self->_links->OnInitializeFinish(); })              // 32
        .Then([self] { self->_links->CheckOffer("corvalin-welcome"); })    // 33
        .Then([self] { self->_links->CheckOffer("corvalin-confirm-facebook"); });  // 34
}

}  // namespace corvalin
