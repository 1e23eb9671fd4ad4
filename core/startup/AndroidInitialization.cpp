/*
 * Passes the device's language code from Java to the localisation component, then starts the
 * thumbnail manager.
 */
#include "core/startup/AndroidInitialization.h"

#include "core/async/AppLog.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"
#include "media/android/ThumbnailManager.h"

namespace corvalin {

void AndroidInitialization::DetectAndroidSystemLanguage() {
    engine::java::JavaClass locale(LOCALE_CLASS);
    engine::java::JavaObject current;
    std::string code;
    try {
        current = locale.CallStatic<engine::java::JavaObject>("getDefault");
        // An empty code does not throw, since position 0 is valid for substr; a shorter code stays
        // whole.
        code = current.Call<std::string>("getLanguage").substr(0, 2);
    } catch (...) {
        current.Dispose();
        locale.Dispose();
        throw;
    }
    current.Dispose();
    locale.Dispose();
    AppLog::d("Language", code);
    if (LocalisationProvider* provider = _localisationProvider.get()) provider->InitWithLocaleTags(code, FALLBACK_LANGUAGE);
}

void AndroidInitialization::Init() {
    // A Java failure here leaves Init at once, so the thumbnail manager is not started.
    DetectAndroidSystemLanguage();
    InitThumbnailManager();
}

void AndroidInitialization::InitThumbnailManager() { ThumbnailManager::Init(); }

}  // namespace corvalin
