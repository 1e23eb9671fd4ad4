// The start-up step that prepares the chosen skybox before the main scene is shown: fills the
// settings' skybox table from the list, repairs the chosen title if needed and prepares that
// skybox's picture (downloading it if its file is missing), with the download's percentage on the
// loading text. Main thread only.
#pragma once

#include <memory>

#include "engine/async/Promise.h"

namespace corvalin {

class InitializationProgress;
class StandartSkyboxList;
class UserAppSettings;

class SkyboxInitialization {
public:
    static constexpr const char* PROGRESS_NAME = "Loading skybox";

    // The progress may be null (nothing is shown).
    SkyboxInitialization(std::shared_ptr<UserAppSettings> userAppSettings,
                         std::shared_ptr<const StandartSkyboxList> standartSkyboxList,
                         std::shared_ptr<InitializationProgress> initializationProgress);

    // Resolves when the preparation has ended, with or without a picture; never rejects. With no
    // skybox in the table it resolves at once.
    engine::Promise<> Init();

private:
    std::shared_ptr<UserAppSettings> _userAppSettings;
    std::shared_ptr<const StandartSkyboxList> _standartSkyboxList;
    std::shared_ptr<InitializationProgress> _initializationProgress;
};

}  // namespace corvalin
