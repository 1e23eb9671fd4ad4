/*
 * Keeps the user's settings and moves them between memory and a JSON file. LoadSettings reads the
 * file or writes a new one with defaults; SetDirty notes an unsaved change and its time, and
 * SaveSettings clears the mark. Fields is the one list of what is stored and serves both
 * directions. The skybox table is not stored: PrepareSkyboxes must fill it before titles can be
 * listed, and may replace the chosen title.
 */
#include "core/settings/UserAppSettings.h"

#include "core/async/AppLog.h"
#include "core/settings/StandartSkyboxList.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Time.h"
#include "ui/input/Autoclick.h"

namespace corvalin {

namespace {
constexpr const char* SETTINGS_TAG = "UserAppSettings";
}

UserAppSettings::UserAppSettings(float skyboxBrightness, float skyboxSaturation, float viewDistance,
                                 std::string skyboxTitle, std::string autoclickEnabled)
    : _skyboxBrightness(skyboxBrightness),
      _skyboxSaturation(skyboxSaturation),
      _viewDistance(viewDistance),
      _skyboxTitle(std::move(skyboxTitle)),
      _autoclickEnabled(std::move(autoclickEnabled)) {}

const engine::JsonFieldSet<UserAppSettings>& UserAppSettings::Fields() {
    static const engine::JsonFieldSet<UserAppSettings> fields = [] {
        engine::JsonFieldSet<UserAppSettings> made;
        // The strings are the keys in the file: after changing one, files already written no
        // longer fill that member.
        made.Field("_skyboxBrightness", &UserAppSettings::_skyboxBrightness)
            .Field("_skyboxSaturation", &UserAppSettings::_skyboxSaturation)
            .Field("_viewDistance", &UserAppSettings::_viewDistance)
            .Field("_skyboxTitle", &UserAppSettings::_skyboxTitle)
            .Field("_autoclickEnabled", &UserAppSettings::_autoclickEnabled);
        return made;
    }();
    return fields;
}

std::string UserAppSettings::SettingsFileName() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), FILE_NAME);
}

std::shared_ptr<UserAppSettings> UserAppSettings::CreateDefaultSettings() {
    return std::make_shared<UserAppSettings>(0.0f, 0.0f, 3.0f, std::string(), std::string());
}

std::shared_ptr<UserAppSettings> UserAppSettings::LoadSettings() {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::string path = SettingsFileName();
    std::shared_ptr<UserAppSettings> settings;
    if (engine::File::Exists(path)) {
        // Parsing goes into a separate object, so a failed read cannot leave half-filled settings
        // behind; it starts from a view distance of 0, not the 3 of CreateDefaultSettings.
        auto parsed = std::make_shared<UserAppSettings>(0.0f, 0.0f, 0.0f, std::string(), std::string());
        if (Fields().FromJsonOverwrite(engine::File::ReadAllText(path), *parsed)) {
            settings = std::move(parsed);
        } else {
            AppLog::w(SETTINGS_TAG, "The settings file is not a JSON object; the defaults replace it");
        }
    }
    if (!settings) {
        settings = CreateDefaultSettings();
        // Saved before the autoclick default is applied, so a new file holds an empty autoclick
        // value and the default is filled in again at the next load.
        settings->SaveSettings();
    }
    ApplyAutoclickDefault(*settings);
    return settings;
}

void UserAppSettings::ApplyAutoclickDefault(UserAppSettings& settings) {
    if (settings._autoclickEnabled.empty()) settings._autoclickEnabled = AUTOCLICK_ON;
}

std::string UserAppSettings::ToJson() const { return Fields().ToJson(*this); }

// The atomic write replaces the old file in one step, so a failed write leaves the old settings.
void UserAppSettings::SaveSettings() {
    ENGINE_ASSERT_MAIN_THREAD();
    engine::File::WriteAllText(SettingsFileName(), ToJson());
    // Reached only once the write has returned; an exception from it would leave the settings
    // dirty.
    IsDirty = false;
}

void UserAppSettings::SetDirty() {
    LastUpdateTime = engine::Time::time();
    IsDirty = true;
}

void UserAppSettings::SetAutoclickEnabled(bool value) {
    SetFieldValue(_autoclickEnabled, std::string(value ? AUTOCLICK_ON : AUTOCLICK_OFF));
    SetAutoclickState(_autoclick);
}

void UserAppSettings::SetAutoclickState(Autoclick* autoclick) {
    // Remembered, even when null, so that SetAutoclickEnabled can pass a later change on to the
    // same object.
    _autoclick = autoclick;
    if (!autoclick) return;
    // Both texts are tested by name: any other value leaves the autoclick in the state it has.
    if (_autoclickEnabled == AUTOCLICK_OFF) {
        autoclick->ToggleAutoclick(false);
    } else if (_autoclickEnabled == AUTOCLICK_ON) {
        autoclick->ToggleAutoclick(true);
    }
}

void UserAppSettings::PrepareSkyboxes(const StandartSkyboxList& list) {
    _skyboxes = list.GetSkyboxes();
    if (_skyboxes.empty()) {
        AppLog::w(SETTINGS_TAG, "The skybox list is empty");
        return;
    }
    // A title that is empty or no longer listed falls back to the first table entry; the return
    // above keeps front() from being called on an empty table.
    if (_skyboxTitle.empty() || !_skyboxes.Contains(_skyboxTitle)) SetSkyboxTitle(_skyboxes.entries().front().first);
}

void UserAppSettings::PopulateSkyboxTitles(std::vector<std::string>& listToFill) const {
    listToFill.clear();
    for (const SkyboxTable::Entry& entry : _skyboxes.entries()) listToFill.push_back(entry.first);
}

}  // namespace corvalin
