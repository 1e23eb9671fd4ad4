// The service links of start-up: they build the long-lived services once, publish them in the
// container, prepare the skybox, the language, the connectivity checker and the device account's
// login, attach and start the main scene, open the first window and finish. A link whose services
// are not part of the app yet is an explicit no-op under its own name (waits resolve at once), to
// be replaced by the real link when its services arrive; the order holds for the services present.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/startup/IInitializationServiceLinks.h"
#include "engine/kernel/Event.h"
#include "social/ads/MopubConstants.h"

namespace corvalin {

class AndroidInitialization;
class AppRouting;
class BrimtokensMoPubEventListener;
class BrimtokensOfferItem;
class Configuration;
class GeneralFetcher;
class IExternalTexturesPool;
class Initialization;
class Navigation;
class NetworkingManager;
class PointCommentsDataSource;
class RemoteScriptLoader;
class RoutineExecutorService;
class SkyboxInitialization;
class SocialApi;
class Tracking;
class UserAppSettings;
class VimblaApi;

class InitializationServiceLinks : public IInitializationServiceLinks {
public:
    static constexpr const char* TAG = "Initialization";
    static constexpr const char* NO_ADS = MopubConstants::NO_ADS;
    // How long start-up waits for the first remote switches and for the advert offer before it goes
    // on with the defaults and "NO_ADS".
    static constexpr float WAIT_LIMIT_SECONDS = 10.0f;
    static constexpr float WELCOME_SECONDS = 1.0f;
    // Shown on the loading label when the global services cannot be built or registered.
    static constexpr const char* SERVICES_FAILED_TEXT = "Start-up failed";

    // The rewards client's advert offer once the offer list has arrived, null before.
    using AdvertOfferSource = std::function<std::shared_ptr<const BrimtokensOfferItem>()>;

    explicit InitializationServiceLinks(Initialization& initialization);
    ~InitializationServiceLinks() override;

    // The Android initialisation over the platform scene's localisation component.
    void CreateAndroidInitialization() override;
    // Starts the Java remote-configuration observer and its listeners.
    void StartRemoteConfigurationObserver() override;
    // Builds the services in their order: interpreter pool, photo-sharing client, fetcher, external
    // textures, routine executor, configuration, navigator, networking manager, social API,
    // tracking, point comments, script loader, user settings (read, or written with the defaults;
    // saved on pause and quit while a change is unsaved), skybox start-up step, routing. A failure is
    // logged, shown on the loading label and ends start-up (see WorkOffline).
    void CreateGlobalInstances() override;
    // Registers, in their order: IFetcher, the presenter, ITracking, SocialApi, the photo-sharing
    // client, IConfiguration, Navigation, the script loader, INetworkingManager,
    // IExternalTexturesPool, point comments, UserAppSettings, IRoutineExecutorService. Failures as
    // CreateGlobalInstances.
    void RegisterGlobalInstances() override;
    // Waits for the chosen skybox's picture; resolves in every outcome.
    engine::Promise<> PrepareSkybox() override;
    void DetectLanguageAndHandOverThumbnails() override;
    void StartConnectivityChecker() override;
    // Subscribes OnLowMemory to the engine's low-memory notice.
    void SetupLowMemoryCleanup() override;
    // Asks the engine to release every asset that is no longer referenced.
    static void OnLowMemory();
    engine::Promise<> LoadFetcherScripts() override;
    // The device account's login; its rejection goes to WorkOffline.
    engine::Promise<> Login() override;
    // Waits for the first remote value, tested at once and then once per frame; after
    // WAIT_LIMIT_SECONDS it goes on with the defaults, logged once.
    engine::Promise<> WaitForRemoteSwitches() override;
    // Logs the failure under "LoginManager" with its full text (secrets masked by the log), then
    // switches the app to offline work; start-up goes on. A failure of the global services is passed
    // on instead: without them start-up cannot reach the main scene.
    void WorkOffline(const std::exception_ptr& error) override;
    // The advert offer ("NO_ADS" at once offline or with money features off, else the rewards
    // client's offer, waited for at most WAIT_LIMIT_SECONDS), then the advert loader with its unit id
    // and the rewards programme's advert-activity listener for the same offer.
    engine::Promise<> InitMoPubNative() override;
    engine::Promise<> ReadRemoteConfiguration() override;
    // Tracking follows the remote switch; the platform camera rig moves to the main scene's camera;
    // the projection spheres get the eye cameras; the navigator registers the windows.
    void AttachMainScene() override;
    // Registers the main scene's input, text input, spheres and bottom buttons; the navigator then
    // observes the input's Back and close buttons.
    void RegisterMainSceneInstances() override;
    // The stored dwell-click setting, recentering, input interaction, then routing to the first window.
    void StartMainScene() override;
    // Links a Facebook login left by the Android side; never rejects.
    engine::Promise<> LinkProvider() override;
    // The welcome text; after 1 s the logo fades; resolves after its fade time.
    engine::Promise<> Finish() override;
    // The offline warning when the app still works offline.
    void NotifyIfWorkOffline() override;
    void OnInitializeFinish() override;
    void CheckOffer(const std::string& offerId) override;

    // Where the rewards client offers its advert offer; without one the offer is "NO_ADS". The
    // global services set the current rewards state's advert offer unless one was set before.
    void SetAdvertOfferSource(AdvertOfferSource source) { _advertOfferSource = std::move(source); }
    // The current rewards state's advert offer once there is one.
    static AdvertOfferSource AdvertOffer(std::shared_ptr<SocialApi> socialApi);
    // The unit id of the offer's advert data; "NO_ADS" for an offer without one.
    static std::string UnitIdOf(const BrimtokensOfferItem& offer);
    // The unit id the advert loader was made with (empty before the advert link).
    const std::string& nativeAdUnitId() const { return _nativeAdUnitId; }
    // The advert-activity listener made by the advert link (null before it); it lives with the links.
    const std::shared_ptr<BrimtokensMoPubEventListener>& adEventListener() const { return _adEventListener; }
    const std::shared_ptr<Tracking>& tracking() const { return _tracking; }
    const std::shared_ptr<Navigation>& navigation() const { return _navigation; }
    const std::shared_ptr<AppRouting>& appRouting() const { return _appRouting; }

protected:
    Initialization& _initialization;

private:
    void WarmUpInterpreterPool();
    void CreateVimblaApi();
    void CreatePointCommentsDataSource();
    void CreateRemoteScriptLoader();
    void RegisterVimblaApi();
    void RegisterRemoteScriptLoader();
    void RegisterPointCommentsDataSource();
    static void HandOverThumbnailFolder();
    // The advert loader with the offer's unit id, warmed up and registered as IMoPubNativeAdLoader.
    static void CreateNativeAdLoader(const std::string& unitId);

    // Runs one of the global-service links: a failure is logged, shown and marked as fatal.
    void GlobalServicesLink(const char* what, const std::function<void()>& link);
    engine::Promise<std::shared_ptr<const BrimtokensOfferItem>> RequestMoPubNativeOffer();
    // Resolves when `condition` fails or after `seconds` of frames, logging `onLimit` then.
    static engine::Promise<> WaitWhileAtMost(std::function<bool()> condition, float seconds, std::string onLimit);

    engine::EventToken _lowMemorySubscription = 0;
    bool _globalServicesFailed = false;
    std::unique_ptr<AndroidInitialization> _androidInitialization;
    AdvertOfferSource _advertOfferSource;
    std::string _nativeAdUnitId;
    std::shared_ptr<BrimtokensMoPubEventListener> _adEventListener;
    // The global services built here, in their build order; they live for the run.
    std::shared_ptr<GeneralFetcher> _fetcher;
    std::shared_ptr<IExternalTexturesPool> _externalTexturePool;
    std::shared_ptr<RoutineExecutorService> _routineExecutorService;
    std::shared_ptr<Configuration> _configuration;
    std::shared_ptr<Navigation> _navigation;
    std::shared_ptr<NetworkingManager> _networkingManager;
    std::shared_ptr<SocialApi> _socialApi;
    std::shared_ptr<Tracking> _tracking;
    std::shared_ptr<VimblaApi> _vimblaApi;
    std::shared_ptr<PointCommentsDataSource> _pointCommentsDataSource;
    std::shared_ptr<RemoteScriptLoader> _scriptLoader;
    std::shared_ptr<UserAppSettings> _userAppSettings;
    std::shared_ptr<SkyboxInitialization> _skyboxInitialization;
    std::shared_ptr<AppRouting> _appRouting;
};

}  // namespace corvalin
