// The start-up presenter: made once by the platform scene's start-up component, it makes the
// main-thread pump and hangs the start-up chain on the pump's creation promise. Each link starts when
// the previous one has completed; links that return a promise are waits, the others complete at once
// (so consecutive immediate links run in the same frame). F: a frame link of this class; S: a service
// link (IInitializationServiceLinks).
//
//    1 S start the remote-configuration observer     19 F wait until the main view is available
//    2 S build the global services                    (tested at each advance of the timer)
//    3 F step 1                                       20 F step 7
//    4 S register the global services                 21 S wait for the remote configuration
//    5 F step 2                                       22 F step 8
//    6 S wait for the skybox                          23 S attach the main scene
//    7 F step 3                                       24 F step 9
//    8 S language and thumbnail folder                25 S register the main-scene services
//    9 S start the connectivity checker               26 F step 10
//   10 S low-memory cleanup                           27 S start the main scene (first window)
//   11 F step 4                                       28 F step 11
//   12 S wait for the fetcher scripts                 29 S wait for the Facebook link
//   13 F step 5                                       30 S wait for the finish (welcome, logo)
//   14 S wait for the login                           31 S offline notice
//   15 S wait for the first remote switches           32 S initialised
//   16 F offline catch point                          33 S offer "corvalin-welcome"
//   17 S+F wait for the advert loader, then for       34 S offer "corvalin-confirm-facebook"
//        the main scene's load                        35 F terminal catch point
//   18 F step 6
//
// Step n shows "Loading...: {n * 100 / 11}%". Failures of links 1 to 15 skip to the offline catch
// point, which hands them to WorkOffline; the chain then goes on with link 17. A failure from link 17
// on skips every later link and ends the chain at the terminal catch point with one logged error;
// the loading text keeps its last value.
//
// Main thread only. The presenter lives for the run; the chain holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/startup/IInitializationMainView.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/IInitializationServiceLinks.h"
#include "core/startup/InitializationProgress.h"
#include "core/startup/SceneLoader.h"
#include "engine/kernel/Object.h"

namespace corvalin {


class Initialization : public std::enable_shared_from_this<Initialization> {
public:
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* MAIN_SCENE_PATH = "Scenes/Main";
    static constexpr const char* LOADING_NAME = "Loading...";
    static constexpr std::int64_t STEP_COUNT = 11;

    // Makes the service links for a presenter; the default makes InitializationServiceLinks.
    using LinksFactory = std::function<std::unique_ptr<IInitializationServiceLinks>(Initialization&)>;

    Initialization(IInitializationPlatformView* platformView, std::shared_ptr<InitializationProgress> progress,
                   const LinksFactory& links = {});

    // Builds and starts the chain. Returns at once; the chain ends asynchronously. Once per run.
    void Init();

    // Called by the main scene's start-up component when it is first enabled.
    void MainViewReady(IInitializationMainView* mainView);
    bool MainViewAvailable() const { return mainView() != nullptr; }

    void Step(std::int64_t n);

    // The views (null once their scene components are gone, or before the main view reported).
    IInitializationMainView* mainView() const;
    IInitializationPlatformView* platformView() const;
    InitializationProgress& initializationProgress() const { return *_initializationProgress; }
    const std::shared_ptr<InitializationProgress>& initializationProgressShared() const {
        return _initializationProgress;
    }
    SceneLoader* sceneLoader() const { return _sceneLoader.get(); }
    IInitializationServiceLinks& links() const { return *_links; }

private:
    // A view and, when it is a scene object, its life.
    template <typename View>
    struct ViewRef {
        View* view = nullptr;
        std::shared_ptr<engine::ObjectLife> life;
        void Set(View* v) {
            view = v;
            auto* object = dynamic_cast<engine::Object*>(v);
            life = object ? object->Life() : nullptr;
        }
        View* get() const { return (life && !life->alive) ? nullptr : view; }
    };

    engine::Promise<> EarlyLinks(engine::Promise<> created);
    engine::Promise<> LateLinks(engine::Promise<> online);

    ViewRef<IInitializationMainView> _mainView;
    ViewRef<IInitializationPlatformView> _platformView;
    std::shared_ptr<InitializationProgress> _initializationProgress;
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::unique_ptr<IInitializationServiceLinks> _links;
};

}  // namespace corvalin
