/*
 * Reports changes to the skybox, the settings file and the recenter control by comparing their
 * present state with the state seen last. A single watcher does the work: it waits until the
 * container has the user settings, hands them the dwell click's presenter, and from then on runs
 * three checks on each pass. The checks share one record of what they saw. The settings must come
 * first, because the skybox's title is looked up through them.
 */
#include "app/SettingsDemo.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/settings/SkyboxView.h"
#include "core/settings/UserAppSettings.h"
#include "engine/io/File.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vr/VR.h"
#include "ui/input/AutoclickComponent.h"
#include "ui/input/RecenterComponent.h"

namespace corvalin::host {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// An empty optional means nothing was seen yet. The skybox check prints its first values, while
// the file and button checks only take note of theirs.
struct SettingsDemo {
    std::shared_ptr<UserAppSettings> settings;
    // What was printed last.
    std::optional<std::string> skyboxTitle;
    std::optional<std::pair<float, float>> skyboxOffsets;
    std::optional<FileIdentity> settingsFile;
    std::optional<bool> recenterButtonShown;
    float recenterYaw = 0;
};

// Looks the title up backwards, from the picture to its name, by comparing texture pointers: an
// equal picture in another texture object does not match. When two titles share a texture the
// first one wins, and a texture under no title gives "?".
std::string TitleOf(const UserAppSettings& settings, const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return "none";
    std::vector<std::string> titles;
    settings.PopulateSkyboxTitles(titles);
    for (const std::string& title : titles) {
        std::shared_ptr<AbstractSkybox> skybox = settings.GetSkybox(title);
        if (skybox && skybox->Texture() == texture) return title;
    }
    return "?";
}

void WatchSkybox(DesktopHost& host, SettingsDemo& demo) {
    auto* view = engine::WatchObjectOfType<SkyboxView>();
    auto* renderer = view ? view->GetComponent<engine::MeshRenderer>() : nullptr;
    std::shared_ptr<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    // A material implies a view, so the view needs no null test of its own here.
    if (!material || !view->DependenciesIsInjected()) return;
    std::string title = TitleOf(*demo.settings, material->mainTexture());
    if (title != demo.skyboxTitle) {
        host.Print("skybox: " + title);
        demo.skyboxTitle = title;
    }
    const std::pair<float, float> offsets(material->GetFloat(SkyboxView::BRIGHTNESS),
                                          material->GetFloat(SkyboxView::SATURATION));
    // The values are read back and not computed, so exact comparison does not flicker. Keeping
    // them as a pair gives one line when both change between two passes: 0 and 0.25 print "skybox
    // brightness 0 saturation 0.25".
    if (offsets != demo.skyboxOffsets) {
        char text[96];
        std::snprintf(text, sizeof text, "skybox brightness %g saturation %g", offsets.first, offsets.second);
        host.Print(text);
        demo.skyboxOffsets = offsets;
    }
}

// Every save replaces the file by a new one (an atomic write), so a save shows as a new file
// identity even when the text and the coarse modification time stay the same. The first look only
// takes note of the file.
void WatchSettingsFile(DesktopHost& host, SettingsDemo& demo) {
    const std::string path = UserAppSettings::SettingsFileName();
    struct stat status {};
    // Without a file nothing is recorded, and the next pass looks again.
    if (::stat(path.c_str(), &status) != 0) return;
    const FileIdentity identity{status.st_dev, status.st_ino};
    if (identity == demo.settingsFile) return;
    // Must be taken before the assignment below fills the optional.
    const bool first = !demo.settingsFile;
    demo.settingsFile = identity;
    if (!first) host.Print("settings saved: " + engine::File::ReadAllText(path));
}

void WatchRecenter(DesktopHost& host, SettingsDemo& demo) {
    auto* recenter = engine::WatchObjectOfType<RecenterComponent>();
    BottomButtonComponent* button = recenter ? recenter->bottomButtonComponent() : nullptr;
    if (button) {
        const bool shown = button->gameObject()->activeInHierarchy();
        // The first state seen is only recorded, so the host prints transitions and not the state
        // at start-up.
        if (demo.recenterButtonShown && shown != *demo.recenterButtonShown) {
            host.Print(shown ? "recenter button shown" : "recenter button hidden");
        }
        demo.recenterButtonShown = shown;
    }
    // Recentering is recognised by the yaw it leaves: a value other than the last one seen counts,
    // starting from 0.
    const float yaw = engine::VR::recenterYaw();
    if (yaw != demo.recenterYaw) {
        host.Print("recentered");
        demo.recenterYaw = yaw;
    }
}

}  // namespace

void InstallSettingsDemo(DesktopHost& host) {
    auto demo = std::make_shared<SettingsDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        // The pointer is kept once found, so the handover below belongs to that one pass and is
        // not repeated.
        if (!demo->settings) {
            demo->settings = Container::GetInstance<UserAppSettings>();
            if (!demo->settings) return;
            // Start-up's main view has no dwell-click slot yet: the host hands its reticle's dwell
            // click to the settings, which apply the stored choice and follow the panel's switch.
            if (auto* gaze = engine::WatchObjectOfType<AutoclickComponent>()) demo->settings->SetAutoclickState(gaze->Presenter());
        }
        WatchSkybox(h, *demo);
        WatchSettingsFile(h, *demo);
        WatchRecenter(h, *demo);
    });
}

}  // namespace corvalin::host
