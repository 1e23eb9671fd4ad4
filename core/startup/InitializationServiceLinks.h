// The service links as they stand: each link whose services are not part of the app yet is an
// explicit no-op under its own name (waits resolve at once), to be replaced by the real link when
// its services arrive. Links that need only what exists do their work. Main thread only.
#pragma once

#include <memory>

#include "core/startup/IInitializationServiceLinks.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class Initialization;
class SkyboxInitialization;
class UserAppSettings;

class InitializationServiceLinks : public IInitializationServiceLinks {
public:
    explicit InitializationServiceLinks(Initialization& initialization) : _initialization(initialization) {}
    ~InitializationServiceLinks() override;

    void CreateAndroidInitialization() override;
    void StartRemoteConfigurationObserver() override;
    // The user settings (read from their file, or written with the defaults; saved on pause and
    // quit while a change is unsaved) and the skybox start-up step.
    void CreateGlobalInstances() override;
    // Registers the presenter itself and the user settings.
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
    engine::Promise<> LoadFetcherScripts() override;
    engine::Promise<> Login() override;
    engine::Promise<> WaitForRemoteSwitches() override;
    // Logs the failure under "LoginManager" with its full text.
    void WorkOffline(const std::exception_ptr& error) override;
    engine::Promise<> InitMoPubNative() override;
    engine::Promise<> ReadRemoteConfiguration() override;
    // Moves the platform camera rig to the main scene's camera position.
    void AttachMainScene() override;
    // Registers the main scene's bottom buttons.
    void RegisterMainSceneInstances() override;
    // Enables recentering.
    void StartMainScene() override;
    engine::Promise<> LinkProvider() override;
    engine::Promise<> Finish() override;
    void NotifyIfWorkOffline() override;
    void OnInitializeFinish() override;
    void CheckOffer(const std::string& offerId) override;

protected:
    Initialization& _initialization;

private:
    engine::EventToken _lowMemorySubscription = 0;
    std::shared_ptr<UserAppSettings> _userAppSettings;
    std::shared_ptr<SkyboxInitialization> _skyboxInitialization;
};

}  // namespace corvalin
