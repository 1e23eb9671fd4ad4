// The service links as they stand: each link whose services are not part of the app yet is an
// explicit no-op under its own name (waits resolve at once), to be replaced by the real link when
// its services arrive. Links that need only what exists do their work. Main thread only.
#pragma once

#include <memory>

#include "core/startup/IInitializationServiceLinks.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class Configuration;
class GeneralFetcher;
class IExternalTexturesPool;
class Initialization;
class NetworkingManager;
class PointCommentsDataSource;
class RemoteScriptLoader;
class RoutineExecutorService;
class SkyboxInitialization;
class UserAppSettings;
class VimblaApi;

class InitializationServiceLinks : public IInitializationServiceLinks {
public:
    explicit InitializationServiceLinks(Initialization& initialization) : _initialization(initialization) {}
    ~InitializationServiceLinks() override;

    void CreateAndroidInitialization() override;
    void StartRemoteConfigurationObserver() override;
    // Fills the interpreter pool, then builds, in their order, the fetcher, the external-texture
    // pool, the routine executor, the configuration, the networking manager (with the
    // configuration, the executor and the registered navigator, if any), the script store, the
    // photo-sharing client and its point-comments cache, then the user settings (read from their
    // file, or written with the defaults; saved on pause and quit while a change is unsaved) and the
    // skybox start-up step.
    void CreateGlobalInstances() override;
    // Registers, in their order, IFetcher, the presenter itself, IRemoteScriptLoader,
    // INetworkingManager (so ILoginManager resolves to it), IExternalTexturesPool and
    // IRoutineExecutorService, VimblaApi and PointCommentsDataSource, then the user settings.
    void RegisterGlobalInstances() override;
    // Waits for the chosen skybox's picture (downloaded with its percentage on the loading text when
    // its file is missing); resolves in every outcome.
    engine::Promise<> PrepareSkybox() override;
    void DetectLanguageAndHandOverThumbnails() override;
    void StartConnectivityChecker() override;
    // Subscribes OnLowMemory to the engine's low-memory notice.
    void SetupLowMemoryCleanup() override;
    // Asks the engine to release every asset that is no longer referenced.
    static void OnLowMemory();
    // The script store's load (cache or one download); never rejects.
    engine::Promise<> LoadFetcherScripts() override;
    // The device account's login; its rejection goes to WorkOffline.
    engine::Promise<> Login() override;
    engine::Promise<> WaitForRemoteSwitches() override;
    // Logs the failure under "LoginManager" with its full text (secrets masked by the log), then
    // switches the app to offline work; start-up goes on.
    void WorkOffline(const std::exception_ptr& error) override;
    engine::Promise<> InitMoPubNative() override;
    engine::Promise<> ReadRemoteConfiguration() override;
    // Moves the platform camera rig to the main scene's camera position and gives the projection
    // spheres the platform's eye cameras.
    void AttachMainScene() override;
    // Registers the main scene's VideoSpheres and bottom buttons.
    void RegisterMainSceneInstances() override;
    // Enables recentering.
    void StartMainScene() override;
    // Links a Facebook login left by the Android side; never rejects.
    engine::Promise<> LinkProvider() override;
    engine::Promise<> Finish() override;
    void NotifyIfWorkOffline() override;
    void OnInitializeFinish() override;
    void CheckOffer(const std::string& offerId) override;

protected:
    Initialization& _initialization;

private:
    engine::EventToken _lowMemorySubscription = 0;
    // The global services built here, in their build order; they live for the run.
    std::shared_ptr<GeneralFetcher> _fetcher;
    std::shared_ptr<IExternalTexturesPool> _externalTexturePool;
    std::shared_ptr<RoutineExecutorService> _routineExecutorService;
    std::shared_ptr<Configuration> _configuration;
    std::shared_ptr<NetworkingManager> _networkingManager;
    std::shared_ptr<RemoteScriptLoader> _scriptLoader;
    std::shared_ptr<VimblaApi> _vimblaApi;
    std::shared_ptr<PointCommentsDataSource> _pointCommentsDataSource;
    std::shared_ptr<UserAppSettings> _userAppSettings;
    std::shared_ptr<SkyboxInitialization> _skyboxInitialization;
};

}  // namespace corvalin
