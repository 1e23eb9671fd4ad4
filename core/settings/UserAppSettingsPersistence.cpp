/*
 * Creates the object that carries the component and performs its save, which does nothing when the
 * settings are gone or unchanged.
 */
#include "core/settings/UserAppSettingsPersistence.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

UserAppSettingsPersistence* UserAppSettingsPersistence::Create(const std::shared_ptr<UserAppSettings>& settings) {
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<UserAppSettingsPersistence>(settings);
}

void UserAppSettingsPersistence::SaveIfDirty() {
    std::shared_ptr<UserAppSettings> settings = _settings.lock();
    if (!settings || !settings->IsDirty) return;
    // Nothing thrown here reaches the engine's callback. IsDirty stays set, so a save that failed
    // on pause is tried again on quit.
    try {
        settings->SaveSettings();
    } catch (...) {
        AppLog::e("UserAppSettings", "The settings could not be saved: " + engine::Clip(engine::Message(std::current_exception())));
    }
}

}  // namespace corvalin
