/*
 * Carries out the single steps of start-up for an Initialization, which it holds by reference and
 * asks for its views when a step needs them. CreateGlobalInstances fills the service pointers that
 * registration, login, configuration reading and the main-scene steps then use, mostly without a
 * null test, so it has to come before them. Steps that take time return promises and leave the
 * sequence to the caller. A failure in the global services sets a flag that later decides whether
 * WorkOffline carries on or rethrows.
 */
#include "core/startup/InitializationServiceLinks.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/RoutineExecutorService.h"
#include "core/config/Configuration.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/config/FirebaseObserver.h"
#include "core/di/Container.h"
#include "core/settings/SkyboxInitialization.h"
#include "core/settings/UserAppSettings.h"
#include "core/settings/UserAppSettingsPersistence.h"
#include "core/startup/AndroidInitialization.h"
#include "core/startup/AppRouting.h"
#include "core/startup/AppState.h"
#include "core/startup/IInitializationMainView.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/IInitializationProgressView.h"
#include "core/startup/Initialization.h"
#include "core/util/Tracking.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "gallery/vimbla/PointCommentsDataSource.h"
#include "gallery/vimbla/VimblaApi.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/VideoSpheres.h"
#include "net/social/SocialApi.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/scripts/JSEnginePool.h"
#include "net/scripts/RemoteScriptLoader.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensMoPubEventListener.h"
#include "social/rewards/BrimtokensOfferChecker.h"
#include "social/rewards/MopubOfferModelData.h"
#include "ui/input/AppInput.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

using engine::Promise;

namespace {

// A global service's failure: start-up ends with it rather than going on offline.
class GlobalServicesFailure : public engine::InvalidOperationException {
public:
    using engine::InvalidOperationException::InvalidOperationException;
};

// The scene owns the component; the container only refers to it.
template <typename T>
std::shared_ptr<T> SceneOwned(T* object) {
    // The empty deleter makes this a handle without ownership: dropping the last copy leaves the
    // component alone, and holding a copy does not keep it alive. It must not be used after the
    // scene has destroyed the component.
    return std::shared_ptr<T>(object, [](T*) {});
}

}  // namespace

InitializationServiceLinks::InitializationServiceLinks(Initialization& initialization)
    : _initialization(initialization) {}

InitializationServiceLinks::~InitializationServiceLinks() {
    // A zero token means SetupLowMemoryCleanup never subscribed. The event is global to the
    // application, so without the removal its handler would stay registered after these links are
    // gone.
    if (_lowMemorySubscription) engine::Application::lowMemory().Remove(_lowMemorySubscription);
}

void InitializationServiceLinks::CreateAndroidInitialization() {
    // Without a platform view the object is still made, with a null localisation provider, so the
    // later language step still finds it and calls it.
    IInitializationPlatformView* platformView = _initialization.platformView();
    _androidInitialization =
        std::make_unique<AndroidInitialization>(platformView ? platformView->LocalisationProvider() : nullptr);
}

void InitializationServiceLinks::StartRemoteConfigurationObserver() { FirebaseObserver::Initialize(); }

void InitializationServiceLinks::GlobalServicesLink(const char* what, const std::function<void()>& link) {
    try {
        link();
    } catch (...) {
        // Set before anything else in the handler, so that WorkOffline treats the failure as fatal
        // even if describing or showing it throws in turn.
        _globalServicesFailed = true;
        std::string reason = engine::Clip(engine::FullText(std::current_exception()));
        AppLog::e(TAG, std::string(what) + " failed: " + reason);
        if (IInitializationProgressView* view = _initialization.initializationProgress().view()) {
            view->SetText(SERVICES_FAILED_TEXT);
        }
        // Replaces the caught exception, whatever its type, by one whose message begins with the
        // link's name, for example "building the global services failed: ". The rest of the link
        // has not run, so pointers it had not yet reached are still null.
        throw GlobalServicesFailure(std::string(what) + " failed: " + reason);
    }
}

void InitializationServiceLinks::WarmUpInterpreterPool() { JSEnginePool::WarmUp(); }

// The photo-sharing client on the address the host set before start-up, and the cache of its
// points' comments, both for the whole run.
void InitializationServiceLinks::CreateVimblaApi() { _vimblaApi = std::make_shared<VimblaApi>(); }

void InitializationServiceLinks::CreatePointCommentsDataSource() {
    _pointCommentsDataSource = std::make_shared<PointCommentsDataSource>(_vimblaApi);
}

void InitializationServiceLinks::CreateRemoteScriptLoader() {
    _scriptLoader = std::make_shared<RemoteScriptLoader>(_fetcher);
}

void InitializationServiceLinks::CreateGlobalInstances() {
    // The order follows the dependencies. Each pointer is passed on as it stands at that moment,
    // so a line moved above the service it needs would still compile but hand over null. The
    // fetcher precedes the configuration and the script loader; configuration, executor and
    // navigator precede the networking manager; the social API precedes the advert source,
    // tracking and routing.
    GlobalServicesLink("building the global services", [this] {
        WarmUpInterpreterPool();
        CreateVimblaApi();
        _fetcher = std::make_shared<GeneralFetcher>();
        _externalTexturePool = std::make_shared<WrappedExternalTexturesPool>();
        _routineExecutorService = std::make_shared<RoutineExecutorService>();
        _configuration = std::make_shared<Configuration>(_fetcher);
        _navigation = std::make_shared<Navigation>();
        _networkingManager = std::make_shared<NetworkingManager>(_configuration, _routineExecutorService, _navigation);
        _socialApi = std::make_shared<SocialApi>(_networkingManager);
        // Has to follow the creation of _socialApi, because AdvertOffer captures the pointer by
        // value and would otherwise hold null for good.
        if (!_advertOfferSource) _advertOfferSource = AdvertOffer(_socialApi);
        _tracking = std::make_shared<Tracking>(_socialApi);
        CreatePointCommentsDataSource();
        CreateRemoteScriptLoader();
        _userAppSettings = UserAppSettings::LoadSettings();
        // Persistence and the skybox step get the same settings object that
        // RegisterGlobalInstances publishes and StartMainScene uses, so they must not be given a
        // separately loaded one.
        UserAppSettingsPersistence::Create(_userAppSettings);
        IInitializationPlatformView* platformView = _initialization.platformView();
        _skyboxInitialization = std::make_shared<SkyboxInitialization>(
            _userAppSettings, platformView ? platformView->StandartSkyboxList() : nullptr,
            _initialization.initializationProgressShared());
        _appRouting = std::make_shared<AppRouting>(_navigation, _socialApi);
    });
}

void InitializationServiceLinks::RegisterVimblaApi() { Container::RegisterInstance<VimblaApi>(_vimblaApi); }

void InitializationServiceLinks::RegisterRemoteScriptLoader() {
    Container::RegisterInstance<IRemoteScriptLoader>(_scriptLoader);
}

void InitializationServiceLinks::RegisterPointCommentsDataSource() {
    Container::RegisterInstance<PointCommentsDataSource>(_pointCommentsDataSource);
}

void InitializationServiceLinks::RegisterGlobalInstances() {
    // The type in angle brackets, not the pointer's own, is what the container is given: the
    // GeneralFetcher goes in as IFetcher, the Configuration as IConfiguration. The skybox step and
    // routing are not registered; the links call them directly.
    GlobalServicesLink("registering the global services", [this] {
        Container::RegisterInstance<IFetcher>(_fetcher);
        // Requires the Initialization to be owned by a shared_ptr already. Otherwise
        // shared_from_this throws std::bad_weak_ptr, which GlobalServicesLink turns into a fatal
        // start-up failure.
        Container::RegisterInstance<Initialization>(_initialization.shared_from_this());
        Container::RegisterInstance<ITracking>(_tracking);
        Container::RegisterInstance<SocialApi>(_socialApi);
        RegisterVimblaApi();
        Container::RegisterInstance<IConfiguration>(_configuration);
        Container::RegisterInstance<Navigation>(_navigation);
        RegisterRemoteScriptLoader();
        Container::RegisterInstance<INetworkingManager>(_networkingManager);
        Container::RegisterInstance<IExternalTexturesPool>(_externalTexturePool);
        RegisterPointCommentsDataSource();
        Container::RegisterInstance<UserAppSettings>(_userAppSettings);
        Container::RegisterInstance<IRoutineExecutorService>(_routineExecutorService);
    });
}

Promise<> InitializationServiceLinks::PrepareSkybox() {
    // The skybox step is null until CreateGlobalInstances has reached it; the wait then resolves
    // at once instead of holding up start-up.
    return _skyboxInitialization ? _skyboxInitialization->Init() : Promise<>::Resolved();
}

void InitializationServiceLinks::HandOverThumbnailFolder() { AndroidInitialization::InitThumbnailManager(); }

void InitializationServiceLinks::DetectLanguageAndHandOverThumbnails() {
    // The thumbnail folder is handed over even when CreateAndroidInitialization has not run.
    if (_androidInitialization) _androidInitialization->DetectAndroidSystemLanguage();
    HandOverThumbnailFolder();
}

void InitializationServiceLinks::StartConnectivityChecker() { AppState::StartWorkOfflineChecker(); }

void InitializationServiceLinks::SetupLowMemoryCleanup() {
    // A second call keeps the first subscription. Overwriting the token would leave the destructor
    // unable to remove the earlier handler, and each notice would unload assets twice.
    if (_lowMemorySubscription) return;
    _lowMemorySubscription = engine::Application::lowMemory().Add([] { OnLowMemory(); });
}

void InitializationServiceLinks::OnLowMemory() { engine::Resources::UnloadUnusedAssets(); }

Promise<> InitializationServiceLinks::LoadFetcherScripts() { return _scriptLoader->LoadFromRemote(); }

Promise<> InitializationServiceLinks::Login() { return _networkingManager->Login(); }

Promise<> InitializationServiceLinks::WaitWhileAtMost(std::function<bool()> condition, float seconds,
                                                      std::string onLimit) {
    const float start = engine::Time::time();
    // Returning true keeps the wait going. The condition is asked before the clock, so a result
    // that arrives just as the limit passes ends the wait without a warning. With start 3 and
    // seconds 10, the wait goes on at 12.9 (9.9 elapsed) and ends with the warning at 13. The
    // promise resolves either way, so a caller that needs to know which happened must test again.
    return AsyncManager::WaitWhile([condition = std::move(condition), seconds, start, onLimit = std::move(onLimit)] {
        if (!condition()) return false;
        if (engine::Time::time() - start < seconds) return true;
        AppLog::w(TAG, onLimit);
        return false;
    });
}

Promise<> InitializationServiceLinks::WaitForRemoteSwitches() {
    // The "10 s" in the message is plain text; change it together with WAIT_LIMIT_SECONDS, here
    // and in the advert wait.
    return WaitWhileAtMost([] { return !FirebaseObserver::IsInitialized(); }, WAIT_LIMIT_SECONDS,
                           "no remote switches after 10 s, going on with the defaults");
}

void InitializationServiceLinks::WorkOffline(const std::exception_ptr& error) {
    // The flag decides, not the type of the error, and nothing here clears it: after one failed
    // global link, every call rethrows the error it is given. The pointer must not be null, since
    // std::rethrow_exception requires a real exception.
    if (_globalServicesFailed) std::rethrow_exception(error);
    AppLog::e("LoginManager", engine::FullText(error));
    AppState::SetWorkOffline(true);
}

Promise<std::shared_ptr<const BrimtokensOfferItem>> InitializationServiceLinks::RequestMoPubNativeOffer() {
    using Offer = std::shared_ptr<const BrimtokensOfferItem>;
    // These conditions are read once, when the step begins, so a failed login must already have
    // gone through WorkOffline to spare the wait.
    if (AppState::WorkOffline() || !FireBaseConfiguration::IsMoneyEnabled() || !_advertOfferSource) {
        return Promise<Offer>::Resolved(BrimtokensClient::NoAdsOffer());
    }
    // The lambdas take a copy, so they need neither this object nor its member, and a later
    // SetAdvertOfferSource does not change a wait already running.
    AdvertOfferSource source = _advertOfferSource;
    return WaitWhileAtMost([source] { return source() == nullptr; }, WAIT_LIMIT_SECONDS,
                           "no advert offer after 10 s, going on without adverts")
        .Then([source]() -> Offer {
            // Asked again because the wait carries no value and ends alike on arrival and on
            // timeout. Replacing null here keeps a missing offer away from the dereference in
            // InitMoPubNative.
            Offer offer = source();
            return offer ? offer : BrimtokensClient::NoAdsOffer();
        });
}

void InitializationServiceLinks::CreateNativeAdLoader(const std::string& unitId) {
    // The links keep no pointer to the loader; they only hand it to the container, and not before
    // WarmUp has returned, so a throw there leaves it unregistered.
    auto loader = std::make_shared<MoPubNativeAdLoader>(unitId, LogLevel::Debug);
    loader->WarmUp();
    Container::RegisterInstance<IMoPubNativeAdLoader>(loader);
}

Promise<> InitializationServiceLinks::InitMoPubNative() {
    // Captures this, so the links must live until the offer wait has ended. The loader and the
    // listener are made even for the no-adverts offer.
    return RequestMoPubNativeOffer().Then([this](const std::shared_ptr<const BrimtokensOfferItem>& offer) {
        _nativeAdUnitId = UnitIdOf(*offer);
        CreateNativeAdLoader(_nativeAdUnitId);
        _adEventListener = BrimtokensMoPubEventListener::CreateMoPubEventListener(offer);
    });
}

Promise<> InitializationServiceLinks::ReadRemoteConfiguration() { return _configuration->Init(); }

void InitializationServiceLinks::AttachMainScene() {
    IInitializationMainView* mainView = _initialization.mainView();
    IInitializationPlatformView* platformView = _initialization.platformView();
    ENGINE_ASSERT(mainView && platformView, "the main scene is attached with both views");
    // Tracking takes the switch's value at this moment, so ReadRemoteConfiguration belongs before
    // this step.
    _tracking->SetActive(_configuration->EnableTracking());
    platformView->MoveCameraTo(mainView->CameraPosition());
    if (std::shared_ptr<VideoSpheres> spheres = mainView->VideoSpheres()) {
        spheres->SetCameras(platformView->LeftEyeCamera(), platformView->RightEyeCamera());
    }
    engine::Transform* root = mainView->NavigationRoot();
    // Unlike the spheres, which a scene may lack, the root is required: the navigator is set up on
    // its object before StartMainScene routes to a window.
    ENGINE_ASSERT(root, "the main scene has a navigation root");
    _navigation->Init(root->gameObject());
}

void InitializationServiceLinks::RegisterMainSceneInstances() {
    IInitializationMainView* mainView = _initialization.mainView();
    ENGINE_ASSERT(mainView, "the main scene's presenters are registered with its view");
    std::shared_ptr<AppInput> input = mainView->AppInput();
    // The input and the spheres arrive as shared pointers and are registered as they are. The text
    // input and bottom buttons are raw pointers to scene components and go through SceneOwned, as
    // an ordinary shared_ptr would delete them.
    if (input) Container::RegisterInstance<AppInput>(input);
    if (corvalin::TextInput* textInput = mainView->TextInput()) Container::RegisterInstance<TextInput>(SceneOwned(textInput));
    if (std::shared_ptr<VideoSpheres> spheres = mainView->VideoSpheres()) Container::RegisterInstance<VideoSpheres>(spheres);
    if (corvalin::BottomButtons* bottomButtons = mainView->BottomButtons()) {
        Container::RegisterInstance<corvalin::BottomButtons>(SceneOwned(bottomButtons));
    }
    // The input receives a raw pointer, so the navigator has to outlive its observing; _navigation
    // holds it as long as the links exist.
    if (input) input->RegisterObserver(_navigation.get());
}

void InitializationServiceLinks::StartMainScene() {
    IInitializationMainView* mainView = _initialization.mainView();
    IInitializationPlatformView* platformView = _initialization.platformView();
    ENGINE_ASSERT(mainView, "the main scene starts with its view");
    _userAppSettings->SetAutoclickState(mainView->Autoclick());
    mainView->EnableRecenter();
    mainView->StartInputInteraction(platformView ? platformView->ControllerComponent() : nullptr);
    // Routing comes last, so that recentering and input interaction have been started by the time
    // the first window is asked for.
    _appRouting->Route();
}

Promise<> InitializationServiceLinks::LinkProvider() { return _networkingManager->LinkProvider(); }

Promise<> InitializationServiceLinks::Finish() {
    InitializationProgress& progress = _initialization.initializationProgress();
    if (IInitializationProgressView* view = progress.view()) {
        view->SetText(LocalisationProvider::GetResourceString("initialization_welcome"));
    }
    // The continuation holds the shared progress object instead of this or the view, and asks for
    // the view again after the delay, since the one used above may be gone by then. With a fade of
    // 0.5 s the promise resolves about 1.5 s after the call; without a logo, after about 1 s.
    std::shared_ptr<InitializationProgress> shared = _initialization.initializationProgressShared();
    return AsyncManager::WaitFor(WELCOME_SECONDS).Then([shared] {
        IInitializationProgressView* view = shared->view();
        if (!view) return Promise<>::Resolved();
        view->HideLogo();
        return AsyncManager::WaitFor(view->LogoShowDuration());
    });
}

void InitializationServiceLinks::NotifyIfWorkOffline() {
    // The view is told in both cases: it receives false when the app is online.
    if (IInitializationMainView* mainView = _initialization.mainView()) mainView->NetworkingWarning(AppState::WorkOffline());
}

void InitializationServiceLinks::OnInitializeFinish() { AppState::SetIsInitialized(true); }

void InitializationServiceLinks::CheckOffer(const std::string& offerId) { BrimtokensOfferChecker::CheckOffer(offerId); }

InitializationServiceLinks::AdvertOfferSource InitializationServiceLinks::AdvertOffer(
    std::shared_ptr<SocialApi> socialApi) {
    // Holding the shared pointer keeps the social API alive as long as the source. The client is
    // fetched on each call, so one that appears after the source was made is still found; until
    // then the null result keeps the advert wait polling.
    return [socialApi]() -> std::shared_ptr<const BrimtokensOfferItem> {
        auto client = socialApi->BrimtokensClient();
        return client ? client->MopubOffer() : nullptr;
    };
}

std::string InitializationServiceLinks::UnitIdOf(const BrimtokensOfferItem& offer) {
    // The pointer form of dynamic_cast gives null for missing data and for data of another type
    // alike, so both end as NO_ADS. A unit id that is present is returned unchanged, even if
    // empty.
    auto* data = dynamic_cast<const MopubOfferModelData*>(offer.data.get());
    return data ? data->UnitId : std::string(NO_ADS);
}

}  // namespace corvalin
