// The service links of the start-up chain: the operations that build, register, prepare and start
// the long-lived services, each called by Initialization at its place in the chain (the numbers are
// the link numbers of the chain, see Initialization.h). Operations returning a promise are waits: the
// next link starts when it resolves. A throw or a rejection is a failure of that link.
// Main thread only.
#pragma once

#include <exception>
#include <string>

#include "engine/async/Promise.h"

namespace corvalin {

class IInitializationServiceLinks {
public:
    virtual ~IInitializationServiceLinks() = default;

    // Inside Init, before the scene loader and the pump are made.
    virtual void CreateAndroidInitialization() = 0;

    virtual void StartRemoteConfigurationObserver() = 0;          // 1
    virtual void CreateGlobalInstances() = 0;                     // 2
    virtual void RegisterGlobalInstances() = 0;                   // 4
    virtual engine::Promise<> PrepareSkybox() = 0;                // 6
    virtual void DetectLanguageAndHandOverThumbnails() = 0;       // 8
    virtual void StartConnectivityChecker() = 0;                  // 9
    virtual void SetupLowMemoryCleanup() = 0;                     // 10
    virtual engine::Promise<> LoadFetcherScripts() = 0;           // 12
    virtual engine::Promise<> Login() = 0;                        // 14
    virtual engine::Promise<> WaitForRemoteSwitches() = 0;        // 15
    // 16: the offline handler, given the failure of links 1 to 15.
    virtual void WorkOffline(const std::exception_ptr& error) = 0;
    virtual engine::Promise<> InitMoPubNative() = 0;              // 17, before the main scene loads
    virtual engine::Promise<> ReadRemoteConfiguration() = 0;      // 21
    virtual void AttachMainScene() = 0;                           // 23
    virtual void RegisterMainSceneInstances() = 0;                // 25
    virtual void StartMainScene() = 0;                            // 27
    virtual engine::Promise<> LinkProvider() = 0;                 // 29
    virtual engine::Promise<> Finish() = 0;                       // 30
    virtual void NotifyIfWorkOffline() = 0;                       // 31
    virtual void OnInitializeFinish() = 0;                        // 32
    virtual void CheckOffer(const std::string& offerId) = 0;      // 33, 34
};

}  // namespace corvalin
