// Writes the user settings when the app pauses or quits while a change is still unsaved (IsDirty),
// so that a change made while the settings panel is off, or in the last frame before quitting, is
// not lost. The panel's own rule (a save within 0.5 s of a change) is untouched. A failed write is
// logged and leaves the settings marked. Scene component on its own object, made once at start-up;
// main thread only.
#pragma once

#include <memory>

#include "core/settings/UserAppSettings.h"
#include "engine/kernel/Component.h"

namespace corvalin {

class UserAppSettingsPersistence : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "UserAppSettingsPersistence";

    explicit UserAppSettingsPersistence(std::weak_ptr<UserAppSettings> settings) : _settings(std::move(settings)) {}

    // Makes the object OBJECT_NAME with this component for `settings`; it lives for the run and
    // holds the settings weakly.
    static UserAppSettingsPersistence* Create(const std::shared_ptr<UserAppSettings>& settings);

    void OnApplicationPause(bool paused) override {
        if (paused) SaveIfDirty();
    }
    void OnApplicationQuit() override { SaveIfDirty(); }

private:
    void SaveIfDirty();

    std::weak_ptr<UserAppSettings> _settings;
};

}  // namespace corvalin
