#include "core/startup/InitializationServiceLinks.h"

#include "core/async/AppLog.h"
#include "core/async/RoutineExecutorService.h"
#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "core/startup/AppState.h"
#include "core/settings/SkyboxInitialization.h"
#include "core/settings/UserAppSettings.h"
#include "core/settings/UserAppSettingsPersistence.h"
#include "core/startup/IInitializationMainView.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/Initialization.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Resources.h"
#include "gallery/vimbla/PointCommentsDataSource.h"
#include "gallery/vimbla/VimblaApi.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/VideoSpheres.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/scripts/JSEnginePool.h"
#include "net/scripts/RemoteScriptLoader.h"
#include "ui/navigation/Navigation.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

using engine::Promise;

// Not yet part of the app: the Android initialisation (language detection and the thumbnail folder).
void InitializationServiceLinks::CreateAndroidInitialization() {}

// Not yet part of the app: the remote-configuration observer.
void InitializationServiceLinks::StartRemoteConfigurationObserver() {}

// The other long-lived services (navigation, social API, tracking, routing) join in their places as
// they arrive. Until the navigation's start-up builds the navigator here, the networking manager gets
// the one registered, if any (only the browser form of the Facebook login uses it).
void InitializationServiceLinks::CreateGlobalInstances() {
    JSEnginePool::WarmUp();
    _fetcher = std::make_shared<GeneralFetcher>();
    _externalTexturePool = std::make_shared<WrappedExternalTexturesPool>();
    _routineExecutorService = std::make_shared<RoutineExecutorService>();
    _configuration = std::make_shared<Configuration>(_fetcher);
    _networkingManager = std::make_shared<NetworkingManager>(_configuration, _routineExecutorService,
                                                             Container::GetInstance<Navigation>());
    _scriptLoader = std::make_shared<RemoteScriptLoader>(_fetcher);
    // The photo-sharing client on the address the host set before start-up, and the cache of its
    // points' comments, both for the whole run.
    _vimblaApi = std::make_shared<VimblaApi>();
    _pointCommentsDataSource = std::make_shared<PointCommentsDataSource>(_vimblaApi);
    _userAppSettings = UserAppSettings::LoadSettings();
    UserAppSettingsPersistence::Create(_userAppSettings);
    IInitializationPlatformView* platformView = _initialization.platformView();
    _skyboxInitialization = std::make_shared<SkyboxInitialization>(
        _userAppSettings, platformView ? platformView->StandartSkyboxList() : nullptr,
        _initialization.initializationProgressShared());
}

// The other global services join the registration, in their order, as they arrive.
void InitializationServiceLinks::RegisterGlobalInstances() {
    Container::RegisterInstance<IFetcher>(_fetcher);
    Container::RegisterInstance<Initialization>(_initialization.shared_from_this());
    Container::RegisterInstance<IRemoteScriptLoader>(_scriptLoader);
    Container::RegisterInstance<INetworkingManager>(_networkingManager);
    Container::RegisterInstance<IExternalTexturesPool>(_externalTexturePool);
    Container::RegisterInstance<IRoutineExecutorService>(_routineExecutorService);
    Container::RegisterInstance<VimblaApi>(_vimblaApi);
    Container::RegisterInstance<PointCommentsDataSource>(_pointCommentsDataSource);
    if (_userAppSettings) Container::RegisterInstance<UserAppSettings>(_userAppSettings);
}

Promise<> InitializationServiceLinks::PrepareSkybox() {
    return _skyboxInitialization ? _skyboxInitialization->Init() : Promise<>::Resolved();
}

// Not yet part of the app: localisation and the Android thumbnail manager.
void InitializationServiceLinks::DetectLanguageAndHandOverThumbnails() {}

// Not yet part of the app: the connectivity checker.
void InitializationServiceLinks::StartConnectivityChecker() {}

void InitializationServiceLinks::SetupLowMemoryCleanup() {
    if (_lowMemorySubscription) return;
    _lowMemorySubscription = engine::Application::lowMemory().Add([] { OnLowMemory(); });
}

InitializationServiceLinks::~InitializationServiceLinks() {
    if (_lowMemorySubscription) engine::Application::lowMemory().Remove(_lowMemorySubscription);
}

void InitializationServiceLinks::OnLowMemory() { engine::Resources::UnloadUnusedAssets(); }

Promise<> InitializationServiceLinks::LoadFetcherScripts() { return _scriptLoader->LoadFromRemote(); }

Promise<> InitializationServiceLinks::Login() { return _networkingManager->Login(); }

// Not yet part of the app: the remote-configuration observer's first value.
Promise<> InitializationServiceLinks::WaitForRemoteSwitches() { return Promise<>::Resolved(); }

void InitializationServiceLinks::WorkOffline(const std::exception_ptr& error) {
    AppLog::e("LoginManager", engine::FullText(error));
    AppState::SetWorkOffline(true);
}

// Not yet part of the app: the native-advert loader.
Promise<> InitializationServiceLinks::InitMoPubNative() { return Promise<>::Resolved(); }

// Not yet part of the app: the remote configuration.
Promise<> InitializationServiceLinks::ReadRemoteConfiguration() { return Promise<>::Resolved(); }

// Tracking and the navigator's window root join with their services.
void InitializationServiceLinks::AttachMainScene() {
    IInitializationMainView* mainView = _initialization.mainView();
    IInitializationPlatformView* platformView = _initialization.platformView();
    if (!mainView || !platformView) return;
    platformView->MoveCameraTo(mainView->CameraPosition());
    if (std::shared_ptr<VideoSpheres> spheres = mainView->VideoSpheres()) {
        spheres->SetCameras(platformView->LeftEyeCamera(), platformView->RightEyeCamera());
    }
}

// Input joins the registration as it arrives. The scene owns the text input panel and the bottom
// buttons; the container only refers to them.
void InitializationServiceLinks::RegisterMainSceneInstances() {
    IInitializationMainView* mainView = _initialization.mainView();
    if (!mainView) return;
    if (corvalin::TextInput* textInput = mainView->TextInput()) {
        Container::RegisterInstance<corvalin::TextInput>(
            std::shared_ptr<corvalin::TextInput>(textInput, [](corvalin::TextInput*) {}));
    }
    if (std::shared_ptr<VideoSpheres> spheres = mainView->VideoSpheres()) Container::RegisterInstance<VideoSpheres>(spheres);
    if (corvalin::BottomButtons* bottomButtons = mainView->BottomButtons()) {
        Container::RegisterInstance<corvalin::BottomButtons>(
            std::shared_ptr<corvalin::BottomButtons>(bottomButtons, [](corvalin::BottomButtons*) {}));
    }
}

// The dwell-click setting, input interaction and routing to the first window join with their
// services.
void InitializationServiceLinks::StartMainScene() {
    if (IInitializationMainView* mainView = _initialization.mainView()) mainView->EnableRecenter();
}

Promise<> InitializationServiceLinks::LinkProvider() { return _networkingManager->LinkProvider(); }

// Not yet part of the app: the welcome text and the logo (localisation and the loading logo).
Promise<> InitializationServiceLinks::Finish() { return Promise<>::Resolved(); }

// Not yet part of the app: the application state's offline flag.
void InitializationServiceLinks::NotifyIfWorkOffline() {}

// Not yet part of the app: the application state's initialised flag.
void InitializationServiceLinks::OnInitializeFinish() {}

// Not yet part of the app: the rewards offer checker.
void InitializationServiceLinks::CheckOffer(const std::string&) {}

}  // namespace corvalin
