#include "android/Device.h"

#include "android/activity/AssetFileDescriptor.h"
#include "android/activity/EnginePlayer.h"
#include "android/activity/File.h"
#include "android/activity/FileDescriptor.h"
#include "android/activity/Resources.h"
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
    std::string dictionary = PinyinNativeLibWrapper::InstalledDictionaryPath();
    if (!dictionary.empty()) _activity->SetRawResource("dict_pinyin", dictionary);

    _previous = engine::java::JavaRuntime::Install(_runtime);
}

Device::~Device() { engine::java::JavaRuntime::Install(_previous); }

}  // namespace android_side
