// The phone as this machine plays it: a DesktopJavaRuntime with every Java class of the Android
// side registered, and the state behind them that the host sets from its flags and tests drive
// (connectivity, language, launch intent, build fields, remote config, speech, web pages, ...). Creating a
// Device installs its runtime as the bridge's runtime and its FFmpeg decoder as the engine video
// player's; destroying it puts the previous ones back.
// Threads: create and destroy on one thread (the main thread); the states are for any thread.
#pragma once

#include <memory>

#include "android/activity/Activity.h"
#include "android/ads/MoPubNativeAdPlugin.h"
#include "android/browser/BrowserWrapperObject.h"
#include "android/android_core/network_connectivity/NetworkConnectivityDetector.h"
#include "android/android_core/permissions/PermissionsHelper.h"
#include "android/android_core/speechrecognition/SpeechRecognition.h"
#include "android/android_core/storage/ThumbnailManager.h"
#include "android/android_core/volume/VolumeManager.h"
#include "android/external_applications/ApplicationManagerWrapperObject.h"
#include "android/firebase/FirebaseObserver.h"
#include "android/image_gallery/BitmapDecoder.h"
#include "android/image_gallery/LocalImageGallery.h"
#include "android/intents/IntentFilterHelper.h"
#include "android/java_util/Locale.h"
#include "android/local_video/LocalVideoSearchHandler.h"
#include "android/main/BuildConfig.h"
#include "android/support/MediaLibrary.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/video/VideoPlayer.h"

namespace android_side {

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const std::shared_ptr<engine::java::DesktopJavaRuntime>& Runtime() const { return _runtime; }

    FirebaseObserver::State& Firebase() { return *_firebase; }
    NetworkConnectivityDetector::State& Network() { return *_network; }
    Locale::State& Language() { return *_locale; }
    IntentFilterHelper::State& LaunchIntent() { return *_intent; }
    BuildConfig::State& Build() { return *_build; }
    BitmapDecoder::State& Bitmaps() { return *_bitmaps; }
    ThumbnailManager::State& Thumbnails() { return *_thumbnails; }
    SpeechRecognition::State& Speech() { return *_speech; }
    VolumeManager::State& Volume() { return *_volume; }
    PermissionsHelper::State& Permissions() { return *_permissions; }
    ApplicationManagerWrapperObject::State& Applications() { return *_applications; }
    // The activity: files folder, package name, raw resources ("dict_pinyin" is preset to the
    // installed pinyin dictionary).
    Activity::State& App() { return *_activity; }
    LocalImageGallery::State& Gallery() { return *_gallery; }
    LocalVideoSearchHandler::State& Videos() { return *_videos; }
    MoPubNativeAdPlugin::State& Adverts() { return *_adverts; }
    // The web as the web engine sees it (preset pages, held loads) and its test face.
    BrowserWrapperObject::State& Browser() { return *_browser; }
    // What the video back ends play, and their clock.
    MediaLibrary& Media() { return *_media; }

private:
    std::shared_ptr<engine::java::DesktopJavaRuntime> _runtime;
    std::shared_ptr<engine::java::JavaRuntime> _previous;
    std::shared_ptr<FirebaseObserver::State> _firebase = std::make_shared<FirebaseObserver::State>();
    std::shared_ptr<NetworkConnectivityDetector::State> _network =
        std::make_shared<NetworkConnectivityDetector::State>();
    std::shared_ptr<Locale::State> _locale = std::make_shared<Locale::State>();
    std::shared_ptr<IntentFilterHelper::State> _intent = std::make_shared<IntentFilterHelper::State>();
    std::shared_ptr<BuildConfig::State> _build = std::make_shared<BuildConfig::State>();
    std::shared_ptr<BitmapDecoder::State> _bitmaps = std::make_shared<BitmapDecoder::State>();
    std::shared_ptr<ThumbnailManager::State> _thumbnails = std::make_shared<ThumbnailManager::State>();
    std::shared_ptr<SpeechRecognition::State> _speech = std::make_shared<SpeechRecognition::State>();
    std::shared_ptr<VolumeManager::State> _volume = std::make_shared<VolumeManager::State>();
    std::shared_ptr<PermissionsHelper::State> _permissions = std::make_shared<PermissionsHelper::State>();
    std::shared_ptr<ApplicationManagerWrapperObject::State> _applications =
        std::make_shared<ApplicationManagerWrapperObject::State>();
    std::shared_ptr<Activity::State> _activity = std::make_shared<Activity::State>();
    std::shared_ptr<LocalImageGallery::State> _gallery = std::make_shared<LocalImageGallery::State>();
    std::shared_ptr<LocalVideoSearchHandler::State> _videos = std::make_shared<LocalVideoSearchHandler::State>();
    std::shared_ptr<MoPubNativeAdPlugin::State> _adverts = std::make_shared<MoPubNativeAdPlugin::State>();
    std::shared_ptr<MediaLibrary> _media = std::make_shared<MediaLibrary>();
    std::shared_ptr<BrowserWrapperObject::State> _browser = std::make_shared<BrowserWrapperObject::State>();
    engine::VideoDecoderFactory _previousVideoDecoders;
};

}  // namespace android_side
