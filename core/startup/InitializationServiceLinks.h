// The service links as they stand: each link whose services are not part of the app yet is an
// explicit no-op under its own name (waits resolve at once), to be replaced by the real link when
// its services arrive. Links that need only what exists do their work. Main thread only.
#pragma once

#include "core/startup/IInitializationServiceLinks.h"
#include "engine/kernel/Event.h"

namespace corvalin {

class Initialization;

class InitializationServiceLinks : public IInitializationServiceLinks {
public:
    explicit InitializationServiceLinks(Initialization& initialization) : _initialization(initialization) {}
    ~InitializationServiceLinks() override;

    void CreateAndroidInitialization() override;
    void StartRemoteConfigurationObserver() override;
    void CreateGlobalInstances() override;
    // Registers the presenter itself.
    void RegisterGlobalInstances() override;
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
};

}  // namespace corvalin
