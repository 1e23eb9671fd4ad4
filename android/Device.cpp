/*
 * Builds the runtime, then registers the Java classes in it, handing those that need one a state
 * object shared with this Device, so a change made through an accessor is seen by the Java side.
 * The states are default member initializers, so they exist before the constructor body passes
 * them on. Only after the registrations do the runtime and the decoder factory go into the
 * engine's global slots, and the destructor puts back what was there.
 */
#include "android/Device.h"

#include "android/activity/AssetFileDescriptor.h"
#include "android/activity/EnginePlayer.h"
#include "android/activity/File.h"
#include "android/activity/FileDescriptor.h"
#include "android/activity/Resources.h"
#include "android/exoplayer/ExoPlayerBridge.h"
#include "android/external_texture/CameraExample.h"
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/local_video/LocalVideoTypeDetectionHandler.h"
#include "android/local_video/wrappers/VlcPlayerWrapperObject.h"
#include "android/media/EngineVideoDecoder.h"
#include "android/pinyin/PinyinNativeLibWrapper.h"

namespace android_side {

Device::Device() : _runtime(engine::java::DesktopJavaRuntime::Create()) {
    engine::java::DesktopJavaRuntime& runtime = *_runtime;
    FirebaseObserver::Register(runtime, _firebase);
    NetworkConnectivityDetector::Register(runtime, _network);
    Locale::Register(runtime, _locale);
    IntentFilterHelper::Register(runtime, _intent);
    BuildConfig::Register(runtime, _build);
    BitmapDecoder::Register(runtime, _bitmaps);
    ThumbnailManager::Register(runtime, _thumbnails);
    SpeechRecognition::Register(runtime, _speech);
    VolumeManager::Register(runtime, _volume);
    PermissionsHelper::Register(runtime, _permissions);
    ApplicationManagerWrapperObject::Register(runtime, _applications);

    EnginePlayer::Register(runtime, _activity);
    Activity::Register(runtime, _activity);
    File::Register(runtime);
    Resources::Register(runtime);
    AssetFileDescriptor::Register(runtime);
    FileDescriptor::Register(runtime);
    PinyinNativeLibWrapper::Register(runtime);
    // With no dictionary installed the resource is left unset, so getIdentifier answers 0 for it
    // instead of an id whose file can't be opened.
    std::string dictionary = PinyinNativeLibWrapper::InstalledDictionaryPath();
    if (!dictionary.empty()) _activity->SetRawResource("dict_pinyin", dictionary);

    LocalImageGallery::Register(runtime, _gallery);
    LocalVideoSearchHandler::Register(runtime, _videos);
    LocalVideoTypeDetectionHandler::Register(runtime);
    MoPubNativeAdPlugin::Register(runtime, _adverts);
    ExternalTexturesPoolWrapperObject::Register(runtime);
    CameraExample::Register(runtime, _media);
    ExoPlayerBridge::Register(runtime, _media);
    VlcPlayerWrapperObject::Register(runtime, _media);
    BrowserWrapperObject::Register(runtime, _browser);

    // Both calls return what was installed before. Devices must therefore be destroyed in reverse
    // order of creation: with A then B, destroying A first would let B's destructor reinstall A's
    // runtime.
    _previous = engine::java::JavaRuntime::Install(_runtime);
    _previousVideoDecoders = engine::VideoPlayer::SetDecoderFactory(EngineVideoDecoder::Factory(_media));
}

Device::~Device() {
    engine::VideoPlayer::SetDecoderFactory(std::move(_previousVideoDecoders));
    engine::java::JavaRuntime::Install(_previous);
}

}  // namespace android_side
