/*
 * Hands the skybox list to the user settings, then prepares the current skybox and reports its
 * progress. The returned promise resolves when the preparation ends, with or without a picture,
 * and at once when there is no current skybox.
 */
#include "core/settings/SkyboxInitialization.h"

#include "core/settings/AbstractSkybox.h"
#include "core/settings/StandartSkyboxList.h"
#include "core/settings/UserAppSettings.h"
#include "core/startup/InitializationProgress.h"

namespace corvalin {

SkyboxInitialization::SkyboxInitialization(std::shared_ptr<UserAppSettings> userAppSettings,
                                           std::shared_ptr<const StandartSkyboxList> standartSkyboxList,
                                           std::shared_ptr<InitializationProgress> initializationProgress)
    : _userAppSettings(std::move(userAppSettings)),
      _standartSkyboxList(std::move(standartSkyboxList)),
      _initializationProgress(std::move(initializationProgress)) {}

engine::Promise<> SkyboxInitialization::Init() {
    // Comes before CurrentSkybox, which looks its title up in the skybox table. A null list is
    // replaced by a default-constructed one.
    _userAppSettings->PrepareSkyboxes(_standartSkyboxList ? *_standartSkyboxList : StandartSkyboxList());
    engine::Promise<> promise;
    std::shared_ptr<AbstractSkybox> skybox = _userAppSettings->CurrentSkybox();
    if (!skybox) {
        promise.Resolve();
        return promise;
    }
    // The callback captures this copy instead of the object, so a late progress report does not
    // depend on the object's lifetime.
    std::shared_ptr<InitializationProgress> progress = _initializationProgress;
    skybox->PrepareTexture(
        [progress](engine::HttpRequest*, std::int64_t done, std::int64_t total) {
            if (progress) progress->DisplayProgress(PROGRESS_NAME, done, total);
        },
        [promise] { promise.Resolve(); });
    return promise;
}

}  // namespace corvalin
