// The Android side's part of start-up: the device language for the texts, and the data folder the
// Android side keeps thumbnails under. Made by start-up before the pump, with the platform scene's
// localisation component. Main thread only (the Java calls are synchronous).
#pragma once

#include "engine/kernel/Object.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

class AndroidInitialization {
public:
    static constexpr const char* LOCALE_CLASS = "java.util.Locale";
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    // A null provider leaves the texts as they are.
    explicit AndroidInitialization(LocalisationProvider* localisationProvider)
        : _localisationProvider(localisationProvider) {}

    // Reads the device language (its first two letters), logs it under "Language" and rebuilds the
    // texts for it with English as the fallback. A Java failure reaches the caller; the Java
    // objects are released either way.
    void DetectAndroidSystemLanguage();
    // The language, then the thumbnail folder.
    void Init();
    // Hands the app's data folder to the Android side's thumbnail manager.
    static void InitThumbnailManager();

    LocalisationProvider* localisationProvider() const { return _localisationProvider.get(); }

private:
    engine::Ref<LocalisationProvider> _localisationProvider;
};

}  // namespace corvalin
