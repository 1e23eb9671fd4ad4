// The user's own settings: skybox brightness and saturation offsets, the distance of the panels, the
// chosen skybox and whether the dwell click is on. Kept as one JSON object in "userAppSettings.txt"
// in the data folder: read once at start-up (written with the defaults at the first start) and
// written again by the settings panel shortly after a change (see UserAppSettingsManager), and when
// the app pauses or quits while a change is unsaved (UserAppSettingsPersistence). Every setter marks
// the settings as changed, even when the value stays the same.
//
// Also holds the skybox table and the main scene's dwell-click presenter, neither of which is ever
// written. One long-lived instance, main thread only; no lock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/Interfaces.h"
#include "core/settings/ISkyboxSettings.h"
#include "core/settings/IViewDistanceSettings.h"
#include "core/settings/SkyboxTable.h"
#include "engine/json/JsonFieldSet.h"

namespace corvalin {

class Autoclick;
class StandartSkyboxList;

class UserAppSettings : public ISkyboxSettings, public IViewDistanceSettings {
public:
    CORVALIN_INTERFACES(UserAppSettings, ISkyboxSettings, IViewDistanceSettings);

    static constexpr const char* FILE_NAME = "userAppSettings.txt";
    static constexpr const char* AUTOCLICK_ON = "yes";
    static constexpr const char* AUTOCLICK_OFF = "no";

    UserAppSettings(float skyboxBrightness, float skyboxSaturation, float viewDistance, std::string skyboxTitle,
                    std::string autoclickEnabled);

    // The settings file's path in the data folder.
    static std::string SettingsFileName();
    // Reads the file into new settings; without a file, makes the defaults and writes them at once. A
    // file that is not a JSON object is replaced by the defaults (with a warning); members it lacks
    // read as 0 or "". An empty autoclick text then becomes "yes" in memory only (not marked, not
    // written). A file that cannot be read or written throws engine::IOException.
    static std::shared_ptr<UserAppSettings> LoadSettings();
    // Brightness 0, saturation 0, view distance 3, no title, no autoclick text.
    static std::shared_ptr<UserAppSettings> CreateDefaultSettings();
    // Writes the five stored members, replacing the file atomically, then clears IsDirty. On failure
    // it throws engine::IOException and the settings stay marked as changed.
    void SaveSettings();
    // The file's text: one compact JSON object with the five stored members in their order.
    std::string ToJson() const;

    float SkyboxBrightness() const override { return _skyboxBrightness; }
    void SetSkyboxBrightness(float value) override { SetFieldValue(_skyboxBrightness, value); }
    float SkyboxSaturation() const override { return _skyboxSaturation; }
    void SetSkyboxSaturation(float value) override { SetFieldValue(_skyboxSaturation, value); }
    std::shared_ptr<AbstractSkybox> CurrentSkybox() const override { return GetSkybox(SkyboxTitle()); }
    const std::string& SkyboxTitle() const override { return _skyboxTitle; }
    void SetSkyboxTitle(std::string value) override { SetFieldValue(_skyboxTitle, std::move(value)); }
    float ViewDistance() const override { return _viewDistance; }
    void SetViewDistance(float value) override { SetFieldValue(_viewDistance, value); }

    // True unless the stored text is "no" ("yes", empty and any other text read as on).
    bool AutoclickEnabled() const { return _autoclickEnabled != AUTOCLICK_OFF; }
    // Stores "yes" or "no", then applies it to the remembered dwell click (if there is one yet).
    void SetAutoclickEnabled(bool value);
    const std::string& AutoclickText() const { return _autoclickEnabled; }
    // Remembers the dwell click (which must outlive these settings or be replaced), then switches it
    // on for "yes" and off for "no"; any other text leaves it alone.
    void SetAutoclickState(Autoclick* autoclick);

    // Replaces the table by the list's skyboxes. A title that is empty or not in the table becomes
    // the table's first title (which marks the settings as changed); an empty table leaves it as it is.
    void PrepareSkyboxes(const StandartSkyboxList& list);
    // Null when no skybox has the title.
    std::shared_ptr<AbstractSkybox> GetSkybox(const std::string& title) const { return _skyboxes.Find(title); }
    int SkyboxCount() const { return static_cast<int>(_skyboxes.size()); }
    // Clears the list, then appends every title in table order.
    void PopulateSkyboxTitles(std::vector<std::string>& listToFill) const;

    // Marks the settings as changed now (the frame clock's running time).
    void SetDirty();
    // The running time in seconds of the last change.
    float LastUpdateTime = 0;
    // True from a change until the next successful save.
    bool IsDirty = false;

private:
    template <typename T, typename V>
    void SetFieldValue(T& field, V&& value) {
        field = std::forward<V>(value);
        SetDirty();
    }
    static const engine::JsonFieldSet<UserAppSettings>& Fields();
    static void ApplyAutoclickDefault(UserAppSettings& settings);

    float _skyboxBrightness = 0;
    float _skyboxSaturation = 0;
    float _viewDistance = 0;
    std::string _skyboxTitle;
    std::string _autoclickEnabled;
    SkyboxTable _skyboxes;
    Autoclick* _autoclick = nullptr;
};

}  // namespace corvalin
