// The app's configuration object: the remote values forwarded to RemoteConfiguration, the platform
// traits to PlatformConfiguration, and the two client headers. Registered as IConfiguration; lookups of
// IRemoteConfiguration and IPlatformConfiguration reach it through the container's fallback.
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "core/config/IConfiguration.h"
#include "core/config/PlatformConfiguration.h"
#include "core/config/RemoteConfiguration.h"

namespace corvalin {

// Answers every switch and trait by passing the call to one of two held objects, so no value is
// copied here and each getter reflects what its delegate holds at that moment. Callers may
// therefore read the remote getters before Init has finished: they get the built-in defaults, and
// later calls see the loaded values. Only the two client headers belong to this class itself, and
// one of them is stored between calls.
class Configuration : public IConfiguration {
public:
    CORVALIN_INTERFACES(Configuration, IConfiguration);
    static constexpr const char* CLIENT_KIND_PREFIX = "corvalin-";

    explicit Configuration(std::shared_ptr<IFetcher> fetcher);

    // The platform check, then the remote file's load (once, by start-up).
    engine::Promise<> Init();

    bool YoutubeSafeFilter() const override { return _remoteConfiguration->YoutubeSafeFilter(); }
    bool CorvalinSafeFilter() const override { return _remoteConfiguration->CorvalinSafeFilter(); }
    bool EnableYoutubeApp() const override { return _remoteConfiguration->EnableYoutubeApp(); }
    bool EnableVimeoApp() const override { return _remoteConfiguration->EnableVimeoApp(); }
    bool EnableYoukuApp() const override { return _remoteConfiguration->EnableYoukuApp(); }
    bool EnableDecks() const override { return _remoteConfiguration->EnableDecks(); }
    bool EnableReactionFilter() const override { return _remoteConfiguration->EnableReactionFilter(); }
    bool EnableZoltSearch() const override { return _remoteConfiguration->EnableZoltSearch(); }
    // Gives the number alone; whether a limit applies is the separate switch EnableZoltPageLimit,
    // which defaults to false.
    int ZoltPageLimit() const override { return _remoteConfiguration->ZoltPageLimit(); }
    bool EnableZoltPageLimit() const override { return _remoteConfiguration->EnableZoltPageLimit(); }
    bool EnableTracking() const override { return _remoteConfiguration->EnableTracking(); }
    std::string PromoVideoId() const override { return _remoteConfiguration->PromoVideoId(); }

    bool MicrophoneAvailable() const override { return _platformConfiguration->MicrophoneAvailable(); }
    void ShowExitApplicationDialog() override { _platformConfiguration->ShowExitApplicationDialog(); }
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return _platformConfiguration->PlatformInputOrigin(); }
    bool HasPlatformSpecificOrigin() const override { return _platformConfiguration->HasPlatformSpecificOrigin(); }
    bool BookmarksAvailable() const override { return _platformConfiguration->BookmarksAvailable(); }

    // Not const, unlike the version header, because the first call has to fill
    // _clientPlatformHeader.
    const std::string& ClientPlatformHeader() override;
    std::string ClientVersionNameHeader() const override;

private:
    std::shared_ptr<RemoteConfiguration> _remoteConfiguration;
    // Held by the internal interface, which adds the platform name, the remote file's address and
    // the initialization check; users of IConfiguration see none of these.
    std::shared_ptr<IPlatformConfigurationInternal> _platformConfiguration;
    // Empty until the header is first asked for.
    std::optional<std::string> _clientPlatformHeader;
};

}  // namespace corvalin
