// The platform of this build: a phone headset ("cardboard"). Main thread only.
#pragma once

#include "core/config/IPlatformConfiguration.h"

namespace corvalin {

// The phone-headset platforms: no exit dialog, the platform's back key as an extra origin.
class GooglevrPlatformConfiguration : public IPlatformConfigurationInternal {
public:
    void ShowExitApplicationDialog() override {}
    void PlatformInitializationCheck() override {}
    std::shared_ptr<IOrigin> PlatformInputOrigin() override;
    bool HasPlatformSpecificOrigin() const override { return true; }
    bool BookmarksAvailable() const override { return true; }
};

class PlatformConfiguration : public GooglevrPlatformConfiguration {
public:
    static constexpr const char* REMOTE_CONFIGURATION_FILE_NAME = "remote-config-cardboard.json";

    bool MicrophoneAvailable() const override { return true; }
    std::string PlatformName() const override { return "cardboard"; }
    // The file in the configuration folder of the static content host (a setting).
    std::string RemoteConfigurationFile() const override;
};

}  // namespace corvalin
